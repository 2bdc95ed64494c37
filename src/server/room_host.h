#pragma once

#include <atomic>
#include <map>
#include <memory>
#include <thread>

#include "platform/rooms/room_wire.h"

struct _ENetHost;
struct _ENetPeer;

namespace cw {

/// The rooms where players meet, over ENet on UDP, on a thread of its own. The host names the sender of everything it
/// passes on, lets a player speak only for the objects it made, and bounds what a room keeps.
class RoomHost {
public:
    static constexpr size_t MaxRooms = 256;
    static constexpr int MaxPeers = int(MaxRooms) * 4;  ///< Every room as full as a level's room can be.
    /// What the game asks for a level's room and for the lobby; nobody who comes first can make a room smaller.
    static constexpr int LevelRoomCap = 4, LobbyCap = 12;
    /// One address, which may be a whole household or a hall of machines behind one router, takes at most a quarter
    /// of the host, pending connections included: far more than fifty full rooms and the lobby, and others still get
    /// in.
    static constexpr int MaxPeersPerAddress = MaxPeers / 4;
    static constexpr size_t MaxRoomsPerAddress = MaxRooms / 4;
    static constexpr int MaxObjectsPerPlayer = 16;
    static constexpr size_t MaxKeptCalls = 512;  ///< Per room.
    static constexpr size_t MaxKeptBytes = 1 << 20;

    /// Throws when the port is taken.
    RoomHost(const std::string& address, int port);
    ~RoomHost();

    int Port() const { return m_port; }

private:
    struct Player;
    struct Room;
    struct Kept {
        int32_t viewId;
        Bytes message;
    };

    void Serve();
    void Receive(_ENetPeer& peer, ByteView bytes);
    void Handle(Player& player, rooms::Message& message);
    void Join(Player& player, const std::string& roomName, int cap);
    void Leave(Player& player);
    void Close(const Room& room);
    void Create(Player& player, const rooms::ObjectInfo& asked);
    void DestroyObjectsOf(Player& player);
    void Call(Player& player, rooms::CallInfo& call);
    void SetMaster(Player& player, int32_t actor);
    void Keep(Room& room, int32_t viewId, Bytes message);
    bool Owns(const Player& player, int32_t viewId) const;

    void Send(const Player& to, const rooms::Message& message);
    void SendBytes(const Player& to, rooms::Channel channel, ByteView bytes);
    void SendToRoom(const Room& room, const rooms::Message& message, const Player* except = nullptr);

    _ENetHost* m_host = nullptr;
    int m_port = 0;
    std::map<_ENetPeer*, std::unique_ptr<Player>> m_players;
    std::map<std::string, std::unique_ptr<Room>, std::less<>> m_rooms;
    std::map<uint32_t, size_t> m_roomsOpenedFrom;  ///< By the address of the player who opened them.
    std::atomic<bool> m_stopping = false;
    std::thread m_thread;
};

}  // namespace cw
