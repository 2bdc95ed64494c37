#pragma once

#include <atomic>
#include <thread>

#include "platform/core/math.h"

struct _ENetHost;
struct _ENetPeer;

namespace cw {

class BenchGame;

/// Other players in a room of the companion server, as lean as the wire allows: each makes the real avatar, says who
/// it is, and streams a pose that stands it at its place, facing `facing`, with the can held up and spraying. They
/// speak on a thread of their own, so that the game's frames carry none of their cost.
class RoomGuests {
public:
    RoomGuests(int port, const std::string& room, int cap, std::vector<Vec3> places, Vec3 facing);
    ~RoomGuests();

    /// Every guest is in the room and streams its avatar.
    bool AllIn() const { return m_streaming == static_cast<int>(m_guests.size()); }

private:
    struct Guest {
        _ENetHost* host = nullptr;
        _ENetPeer* peer = nullptr;
        std::string name;
        Pose root;
        int32_t actor = 0;
        int32_t viewId = 0;
    };

    void Serve(const std::stop_token& stop, const std::string& room, int cap);
    void Hear(Guest& guest, const std::string& room, int cap);
    void SendPose(Guest& guest, float seconds) const;

    std::vector<Guest> m_guests;
    std::atomic<int> m_streaming = 0;
    std::jthread m_thread;
};

/// `count` guests in the room that `game` has gone online into on `port`, in an arc ahead of the player, and returns
/// once the game shows each of their avatars.
std::unique_ptr<RoomGuests> InviteGuests(BenchGame& game, int port, int count);

}  // namespace cw
