#pragma once

#include <string>

namespace cw {

enum class Reachability { None, CarrierData, LocalNetwork };

/// Whether the machine has a way to the server at all. One on the machine itself is always within reach.
Reachability CurrentReachability();

std::string DeviceName();
/// The same in every run on this machine, and of no use for telling which machine it is.
std::string DeviceIdentifier();

}  // namespace cw
