/*
 * Speaks to a room host as a bare ENet client, so that a test can send proper messages or
 * arbitrary bytes. Packets are taken in only while Pump runs, which Received and AwaitKind call,
 * and they wait in m_received until one of those removes them. Join has to come before Create,
 * which knows its own object by the actor number that Join stored. JoinTheRoom takes the game's
 * own RoomService into a room instead.
 */
#pragma once

#include <enet/enet.h>

#include <chrono>

#include "platform/rooms/room_service.h"
#include "platform/rooms/room_wire.h"
#include "support/test_world.h"

namespace cw {

/// A player that says whatever it is told to, as a forger would: raw bytes on any channel.
class RawPeer {
    using Channel = rooms::Channel;
    using Kind = rooms::Kind;
    using Message = rooms::Message;

public:
    /// `from` is a loopback address of its own, which the host takes for another machine.
    explicit RawPeer(int port, const char* from = nullptr) {
        ENetAddress source{.host = ENET_HOST_ANY, .port = 0};
        if (from) enet_address_set_host_ip(&source, from);
        m_host = enet_host_create(from ? &source : nullptr, 1, rooms::ChannelCount, 0, 0);
        ENetAddress address{};
        enet_address_set_host_ip(&address, "127.0.0.1");
        address.port = uint16_t(port);
        m_peer = enet_host_connect(m_host, &address, rooms::ChannelCount, 0);
        EXPECT_TRUE(AwaitKind(Kind::Welcome));
    }
    ~RawPeer() {
        enet_peer_disconnect_now(m_peer, 0);
        // Nothing services this host again, so whatever is still queued has to go out before it is
        // destroyed.
        enet_host_flush(m_host);
        enet_host_destroy(m_host);
    }

    void SendBytes(ByteView bytes, Channel channel = rooms::Reliable) {
        ENetPacket* packet = enet_packet_create(bytes.data(), bytes.size(), ENET_PACKET_FLAG_RELIABLE);
        enet_peer_send(m_peer, channel, packet);
        // Without this the packet would stay queued until the next Pump.
        enet_host_flush(m_host);
    }
    void Send(const Message& message) { SendBytes(rooms::Encode(message), rooms::ChannelOf(message.kind)); }

    /// Everything that has come so far, after a moment for the host to answer.
    std::vector<Message> Received(std::chrono::milliseconds settle = std::chrono::milliseconds(150)) {
        for (const auto until = std::chrono::steady_clock::now() + settle; std::chrono::steady_clock::now() < until;) {
            Pump(10);
        }
        return std::exchange(m_received, {});
    }
    // Gives up with null after 200 pumps of 10 ms, about two seconds when nothing comes. The match
    // and all before it leave the queue: out of Joined, Created, Created, a wait for Created
    // leaves only the last. The result points at m_last, so the next match overwrites it.
    const Message* AwaitKind(Kind kind) {
        for (int tries = 0; tries < 200; ++tries) {
            Pump(10);
            for (const Message& message : m_received) {
                if (message.kind == kind) {
                    m_last = message;
                    // Compares addresses, not contents, to drop everything up to the match. The
                    // copy above comes first because erasing shifts later messages into its place.
                    std::erase_if(m_received, [&](const Message& seen) { return &seen <= &message; });
                    return &m_last;
                }
            }
        }
        return nullptr;
    }
    int32_t Join(const std::string& room, int cap = 4, const std::string& userId = "u") {
        Send({.kind = Kind::Hello, .text = userId, .text2 = userId});
        Send({.kind = Kind::Join, .number = cap, .text = room});
        const Message* joined = AwaitKind(Kind::Joined);
        // An actor number of 0 stands for a join that was not answered in time.
        m_actor = joined ? joined->number : 0;
        return m_actor;
    }
    int32_t Create() {
        Send({.kind = Kind::Create, .object = {.templateName = "NetworkPlayer"}});
        // Those of the players already there come first.
        for (const Message* created = AwaitKind(Kind::Created); created; created = AwaitKind(Kind::Created)) {
            if (created->object.owner == m_actor) return created->object.viewId;
        }
        return 0;
    }

private:
    // Waits up to the given time for an event. Once a packet has come the wait falls to 0, so the
    // rest of a burst is taken without delay and the call ends when the queue is dry.
    void Pump(uint32_t milliseconds) {
        ENetEvent event;
        while (enet_host_service(m_host, &event, milliseconds) > 0) {
            if (event.type != ENET_EVENT_TYPE_RECEIVE) continue;
            Result<Message> message =
                rooms::Decode({reinterpret_cast<const std::byte*>(event.packet->data), event.packet->dataLength});
            enet_packet_destroy(event.packet);
            EXPECT_TRUE(message) << "the host said something broken";
            if (message) m_received.push_back(std::move(*message));
            milliseconds = 0;
        }
    }

    ENetHost* m_host = nullptr;
    ENetPeer* m_peer = nullptr;
    std::vector<Message> m_received;
    Message m_last;
    int32_t m_actor = 0;
};

/// The game's own player, as `userId`, in the room of that name on the test's server.
inline testing::AssertionResult JoinTheRoom(TestWorld& world, const std::string& room, const std::string& userId) {
    RoomService& rooms = Service<RoomService>();
    rooms.SetIdentity(userId, userId);
    rooms.ConnectUsingSettings();
    if (!world.StepUntil([&] { return rooms.IsConnectedAndReady(); }))
        return testing::AssertionFailure() << "no server";
    rooms.JoinOrCreateRoom(room, 4);
    if (!world.StepUntil([&] { return rooms.InRoom(); })) return testing::AssertionFailure() << "not let in";
    return testing::AssertionSuccess();
}

}  // namespace cw
