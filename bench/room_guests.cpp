/*
 * Plays extra people in a room, each with an ENet connection of its own, all served by one
 * background thread. The constructor begins the connections and starts that thread, which answers
 * the server's messages and streams poses until the destructor stops it. A guest moves from
 * welcome to joined to created, and streams once it knows its avatar's view id. The game's thread
 * follows this through the atomic count behind `AllIn`, while the thread alone touches the guests'
 * connections as it runs.
 */
#include "room_guests.h"

#include <enet/enet.h>

#include <chrono>

#include "bench_game.h"
#include "multiplayer/network_dummy_commander.h"
#include "multiplayer/network_manager.h"
#include "platform/render/camera.h"
#include "platform/rooms/network_view.h"
#include "platform/rooms/room_service.h"
#include "platform/rooms/room_wire.h"
#include "player/rig/player.h"

namespace cw {
namespace {

using rooms::Kind;
using rooms::Message;

// ENet copies the bytes into the packet, so the local buffer may go. The packet is merely queued
// here; servicing or flushing the host sends it.
void Send(_ENetPeer* peer, const Message& message) {
    const Bytes bytes = rooms::Encode(message);
    const rooms::Channel channel = rooms::ChannelOf(message.kind);
    const uint32_t flags = channel == rooms::Reliable ? ENET_PACKET_FLAG_RELIABLE : 0;
    enet_peer_send(peer, channel, enet_packet_create(bytes.data(), bytes.size(), flags));
}

}  // namespace

RoomGuests::RoomGuests(int port, const std::string& room, int cap, std::vector<Vec3> places, Vec3 facing) {
    // A static local, so ENet is started once per process however many groups of guests are made.
    static const bool ready = enet_initialize() == 0;
    if (!ready) throw std::runtime_error("the network could not be started");
    ENetAddress address{};
    enet_address_set_host_ip(&address, "127.0.0.1");
    address.port = static_cast<uint16_t>(port);
    for (const Vec3& place : places) {
        Guest& guest = m_guests.emplace_back();
        guest.name = fmt::format("Guest {}", m_guests.size());
        const Vec3 ahead = facing - place;
        // The height is dropped so that guests turn towards `facing` without tilting. A place
        // directly below or above it would leave no direction to normalise.
        guest.root = {place, LookRotation(Normalized(Vec3(ahead.x, 0, ahead.z)))};
        guest.host = enet_host_create(nullptr, 1, rooms::ChannelCount, 0, 0);
        if (!guest.host) throw std::runtime_error("a guest could not open a socket");
        // This just begins the connection; the handshake goes on as `Hear` services the host.
        guest.peer = enet_host_connect(guest.host, &address, rooms::ChannelCount, 0);
    }
    // Started last, when `m_guests` has its final size, since the thread and `AllIn` use the
    // vector without a lock. The room's name is captured by value because the thread outlives the
    // constructor's arguments.
    m_thread = std::jthread([this, room, cap](const std::stop_token& stop) { Serve(stop, room, cap); });
}

// The thread must be joined before the hosts are touched, as an ENet host may not be used from two
// threads at once. The disconnection does not wait for an answer, since nothing services the hosts
// any longer.
RoomGuests::~RoomGuests() {
    m_thread.request_stop();
    m_thread.join();
    for (Guest& guest : m_guests) {
        enet_peer_disconnect_now(guest.peer, 0);
        enet_host_flush(guest.host);
        enet_host_destroy(guest.host);
    }
}

void RoomGuests::Serve(const std::stop_token& stop, const std::string& room, int cap) {
    using Clock = std::chrono::steady_clock;
    const auto start = Clock::now();
    auto nextPoses = start;
    while (!stop.stop_requested()) {
        for (Guest& guest : m_guests) Hear(guest, room, cap);
        if (Clock::now() >= nextPoses) {
            // Counted from the last due time, not from now, so a late round does not slow the
            // average rate; after a stall, the missed poses go out one per round.
            nextPoses += std::chrono::milliseconds(static_cast<int>(1000 / RoomService::StatesPerSecond));
            const float seconds = std::chrono::duration<float>(Clock::now() - start).count();
            for (Guest& guest : m_guests) SendPose(guest, seconds);
        }
        for (Guest& guest : m_guests) enet_host_flush(guest.host);
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
}

// Takes in whatever has arrived without blocking, as the timeout is 0, so one quiet guest does not
// hold up the rest. Each reply asks the server for the next step.
void RoomGuests::Hear(Guest& guest, const std::string& room, int cap) {
    ENetEvent event;
    while (enet_host_service(guest.host, &event, 0) > 0) {
        if (event.type != ENET_EVENT_TYPE_RECEIVE) continue;
        const Result<Message> message =
            rooms::Decode({reinterpret_cast<const std::byte*>(event.packet->data), event.packet->dataLength});
        enet_packet_destroy(event.packet);
        if (!message) continue;
        if (message->kind == Kind::Welcome) {
            Send(guest.peer, {.kind = Kind::Hello, .text = guest.name, .text2 = guest.name});
            Send(guest.peer, {.kind = Kind::Join, .number = cap, .text = room});
        } else if (message->kind == Kind::Joined) {
            // Kept before the avatar is asked for, because the `Created` branch knows the guest's
            // own avatar by this number.
            guest.actor = message->number;
            Send(guest.peer, {.kind = Kind::Create,
                              .object = {.templateName = "NetworkPlayer",
                                         .position = guest.root.position,
                                         .rotation = guest.root.rotation}});
        } else if (message->kind == Kind::Created && message->object.owner == guest.actor && !guest.viewId) {
            // Once this is set, further `Created` messages are passed over, so each guest adds to
            // `m_streaming` once at most.
            guest.viewId = message->object.viewId;
            const rooms::Values details{guest.name, guest.name, std::string(), true, int32_t(1), false};
            Send(guest.peer, {.kind = Kind::Call,
                              .call = {.viewId = guest.viewId,
                                       .target = rooms::Target::AllBuffered,
                                       .method = "SyncUserDetails",
                                       .values = details}});
            ++m_streaming;
        }
    }
}

// What the avatar's owner streams: the rig, the head within it, both hands within it, and the can's pressure.
void RoomGuests::SendPose(Guest& guest, float seconds) const {
    // Zero means that the avatar has not been created yet, so there is no view to stream for.
    if (!guest.viewId) return;
    // The actor's number shifts the phase, so guests do not move in step. Sway runs from -1 to 1,
    // which carries the second hand's x between 0.15 and 0.35.
    const float sway = std::sin(seconds * 2 + static_cast<float>(guest.actor));
    StateWriter state;
    state.Put(guest.root.position);
    state.Put(guest.root.rotation);
    state.Put(Vec3(0, 1.65f, 0));
    state.Put(AngleAxis(10 * sway, Axis::Up));
    state.Put(Vec3(-0.25f, 1.1f, 0.3f));
    state.Put(Quat(1, 0, 0, 0));
    state.Put(Vec3(0.25f + 0.1f * sway, 1.35f, 0.45f));
    state.Put(AngleAxis(-20, Axis::Right));
    state.Put(1.0f);
    Send(guest.peer, {.kind = Kind::State, .number = guest.viewId, .data = state.Take()});
}

// Needs the player, the network manager and a joined room to exist already. Steps the game while
// the guests connect on their own thread.
std::unique_ptr<RoomGuests> InviteGuests(BenchGame& game, int port, int count) {
    constexpr float Reach = 1.8f, ArcDegrees = 70;
    const CWVR_Player& player = *CWVR_Player::Instance();
    const Vec3 head = player.m_VRCamera->Owner().Position();
    const Vec3 forward = player.m_VRCamera->Owner().Forward();
    // Measured from +z towards +x, which is why sine goes with x and cosine with z below. Facing
    // +x gives 90 degrees, and the middle of the arc lies 1.8 along x.
    const float heading = std::atan2(forward.x, forward.z);
    std::vector<Vec3> places;
    for (int guest = 0; guest < count; ++guest) {
        // Three guests get shares 0, 0.5 and 1, and so stand at -35, 0 and 35 degrees from the
        // heading. A lone guest is put in the middle, which also avoids dividing by zero.
        const float share = count == 1 ? 0.5f : static_cast<float>(guest) / static_cast<float>(count - 1);
        const float angle = heading + glm::radians(ArcDegrees * (share - 0.5f));
        places.push_back(
            {head.x + std::sin(angle) * Reach, player.Owner().Position().y, head.z + std::cos(angle) * Reach});
    }
    const RoomService& rooms = Service<RoomService>();
    // The cap leaves room for those already present and the newcomers: one player and three guests
    // make 4.
    auto guests = std::make_unique<RoomGuests>(port, rooms.RoomName(),
                                               static_cast<int>(rooms.PlayerList().size()) + count, places, head);
    const auto shown = [count] {
        int others = 0;
        for (const auto& [viewId, avatar] : NetworkManager::Instance()->NetworkPlayers) {
            others += avatar && !avatar->IsMine() && avatar->hasNetworked;
        }
        // An exact match, so the room must hold no other remote player whose avatar is networked.
        return others == count;
    };
    game.StepUntil([&] { return guests->AllIn() && shown(); }, "the guests' avatars");
    return guests;
}

}  // namespace cw
