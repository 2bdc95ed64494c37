/*
 * Answers questions about the machine from the network interfaces, the host name and the machine
 * id file.
 */
#include "platform/store/machine.h"

#include <ifaddrs.h>
#include <net/if.h>
#include <unistd.h>

#include "platform/scene/settings.h"

namespace cw {

Reachability CurrentReachability() {
    const std::string server = Service<Settings>().Get("Server");
    if (server.starts_with("127.") || server.starts_with("localhost")) return Reachability::LocalNetwork;

    ifaddrs* interfaces = nullptr;
    if (getifaddrs(&interfaces) != 0) return Reachability::None;
    Reachability best = Reachability::None;
    for (const ifaddrs* link = interfaces; link; link = link->ifa_next) {
        // The list has one entry per address, and packet entries exist even for links without an
        // IP address, so they prove nothing.
        const bool hasAddress = link->ifa_addr && link->ifa_addr->sa_family != AF_PACKET;
        if (!hasAddress || !(link->ifa_flags & IFF_RUNNING) || (link->ifa_flags & IFF_LOOPBACK)) continue;
        const bool isModem = std::string_view(link->ifa_name).starts_with("ww");
        // Relies on the order of the enum: with a modem and a wired link both running,
        // LocalNetwork wins.
        best = std::max(best, isModem ? Reachability::CarrierData : Reachability::LocalNetwork);
    }
    freeifaddrs(interfaces);
    return best;
}

std::string DeviceName() {
    char name[256] = {};
    // The last byte is held back and stays zero, so the name is terminated even if it is cut.
    gethostname(name, sizeof name - 1);
    return name;
}

std::string DeviceIdentifier() {
    const Result<Bytes> machineId = ReadFile("/etc/machine-id");
    // Without a readable file the host name alone makes the identity.
    const std::string identity = DeviceName() + std::string(machineId ? AsText(*machineId) : "");
    return fmt::to_string(std::hash<std::string>()("chromwall" + identity));
}

}  // namespace cw
