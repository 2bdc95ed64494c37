/*
 * Runs the multiplayer rooms over ENet on one thread, which alone touches players and rooms while
 * it runs, so they need no lock. Each event leads from Serve through Receive and Handle to a
 * method that changes a room and tells its players. The host assigns actor numbers and view ids
 * itself and checks ownership before it passes on an object's state or calls. A room keeps its
 * objects and buffered calls so that a newcomer can be brought up to date, and it is closed when
 * its last player leaves.
 */
#include "server/room_host.h"

#include <enet/enet.h>

#include <algorithm>
#include <deque>
#include <stdexcept>

#include "platform/core/log.h"
#include "server/log_text.h"

namespace cw {

using namespace rooms;

namespace {

// A machine that has died is noticed soon, and a busy one that answers late is not taken for dead.
constexpr uint32_t LostAfterMilliseconds = 10000;

}  // namespace

// One for each connected peer, in a room or not, owned by `m_players`. Rooms hold bare pointers to
// it, so Leave must run before it is erased.
struct RoomHost::Player {
    ENetPeer* peer = nullptr;
    std::string userId;
    std::string name;
    // Null outside a room.
    Room* room = nullptr;
    int32_t actor = 0;  ///< Within its room.
    // Counts up without reusing numbers when objects are destroyed, so a view id does not come
    // back during one stay. Join resets it along with a fresh actor number.
    int32_t nextObject = 1;
};

// Made by the Join that first names it and destroyed by the Leave that empties it.
struct RoomHost::Room {
    std::string name;
    // Kept here because that player may be gone when Close lowers the count for the address.
    uint32_t openedFrom = 0;  ///< The address of its first player.
    int cap = LevelRoomCap;
    // Not reused after a player leaves. It starts at 1 because a `master` of 0 means that there is
    // none yet.
    int32_t nextActor = 1;
    int32_t master = 0;
    std::vector<Player*> players;  ///< In the order of their joining.
    std::vector<ObjectInfo> objects;
    std::deque<Kept> kept;
    // The sum of the message sizes in `kept`; whatever adds or erases an entry must adjust it.
    size_t keptBytes = 0;

    // Gives nullptr for an actor that is not, or no longer, in the room.
    Player* Find(int32_t actor) const {
        const auto found = std::ranges::find(players, actor, &Player::actor);
        return found == players.end() ? nullptr : *found;
    }
};

RoomHost::RoomHost(const std::string& address, int port) {
    // Static, so ENet is initialized once per process however many hosts are made.
    static const bool ready = enet_initialize() == 0;
    if (!ready) throw std::runtime_error("the network layer could not start");
    ENetAddress where{};
    if (enet_address_set_host_ip(&where, address.c_str()) != 0) throw std::runtime_error("no such address: " + address);
    where.port = uint16_t(port);
    m_host = enet_host_create(&where, MaxPeers, ChannelCount, 0, 0);
    if (!m_host) throw std::runtime_error(fmt::format("the rooms cannot listen on {}:{}", address, port));
    m_host->maximumPacketSize = MaxMessageBytes;
    m_host->duplicatePeers = MaxPeersPerAddress;
    m_port = m_host->address.port;
    // Started last, when the host's settings and the port are already in place.
    m_thread = std::thread([this] { Serve(); });
}

RoomHost::~RoomHost() {
    m_stopping = true;
    // An ENet host is not made for use by two threads at once, so the loop must have ended before
    // the peers are touched here.
    m_thread.join();
    // Said, not just dropped: a player learns at once that the room has gone, rather than painting on into it until
    // the silence counts as a lost connection.
    for (const auto& [peer, player] : m_players) enet_peer_disconnect_now(peer, 0);
    enet_host_destroy(m_host);
}

void RoomHost::Serve() {
    // Also the longest that a quiet host takes to notice that it should stop.
    constexpr uint32_t WaitMilliseconds = 20;
    ENetEvent event;
    while (!m_stopping) {
        // Players in a room send without a pause as long as 20 ms, so that the host stops between two of their
        // messages.
        while (!m_stopping && enet_host_service(m_host, &event, WaitMilliseconds) > 0) {
            switch (event.type) {
                case ENET_EVENT_TYPE_CONNECT:
                    // A player whose machine died leaves the room within seconds, not half a minute.
                    enet_peer_timeout(event.peer, 0, LostAfterMilliseconds / 2, LostAfterMilliseconds);
                    m_players[event.peer] = std::make_unique<Player>(Player{.peer = event.peer});
                    Send(*m_players[event.peer], {.kind = Kind::Welcome});
                    break;
                case ENET_EVENT_TYPE_RECEIVE:
                    Receive(*event.peer,
                            {reinterpret_cast<const std::byte*>(event.packet->data), event.packet->dataLength});
                    // ENet leaves a received packet to the receiver. The view given to Receive
                    // ends here, so nothing may hold on to it.
                    enet_packet_destroy(event.packet);
                    break;
                case ENET_EVENT_TYPE_DISCONNECT:
                    if (const auto found = m_players.find(event.peer); found != m_players.end()) {
                        // Takes the player out of its room, and tells the others, while the object
                        // still exists.
                        Leave(*found->second);
                        m_players.erase(found);
                    }
                    break;
                case ENET_EVENT_TYPE_NONE: break;
            }
        }
    }
}

void RoomHost::Receive(ENetPeer& peer, ByteView bytes) {
    const auto found = m_players.find(&peer);
    if (found == m_players.end()) return;
    Result<Message> message = Decode(bytes);
    // A message that cannot be decoded costs the player that message, not the connection.
    if (!message) {
        LogWarning("Rooms: dropped a message from {}: {}", ForLog(found->second->name), message.Message());
        return;
    }
    Handle(*found->second, *message);
}

void RoomHost::Handle(Player& player, Message& message) {
    switch (message.kind) {
        case Kind::Hello:
            player.userId = message.text;
            player.name = message.text2;
            break;
        case Kind::Join: Join(player, message.text, message.number); break;
        case Kind::Leave: Leave(player); break;
        case Kind::SetMaster: SetMaster(player, message.actor); break;
        case Kind::Create: Create(player, message.object); break;
        case Kind::DestroyMine: DestroyObjectsOf(player); break;
        case Kind::Call: Call(player, message.call); break;
        case Kind::State:
            // For a state, `number` is the view id. One that is not the sender's own, such as that
            // of an object just destroyed, is dropped without a word.
            if (!player.room || !Owns(player, message.number)) return;
            message.kind = Kind::StateArrived;
            // Overwrites whatever the client put there, so the others see the actor number that
            // the host gave the sender.
            message.actor = player.actor;
            SendToRoom(*player.room, message, &player);
            break;
        case Kind::Speak:
            if (!player.room) return;
            message.kind = Kind::Spoken;
            message.actor = player.actor;
            SendToRoom(*player.room, message, &player);
            break;
        default: LogWarning("Rooms: {} sent what only the host may say", ForLog(player.name));
    }
}

void RoomHost::Join(Player& player, const std::string& roomName, int cap) {
    // Happens before the tests below, so a player whose join fails is left in no room.
    if (player.room) Leave(player);
    if (roomName.empty()) return Send(player, {.kind = Kind::JoinFailed, .text = "a room needs a name"});
    auto found = m_rooms.find(roomName);
    if (found == m_rooms.end()) {
        if (m_rooms.size() >= MaxRooms) return Send(player, {.kind = Kind::JoinFailed, .text = "no room for rooms"});
        const uint32_t from = player.peer->address.host;
        // An address without an entry counts as 0.
        if (m_roomsOpenedFrom[from] >= MaxRoomsPerAddress) {
            return Send(player, {.kind = Kind::JoinFailed, .text = "too many rooms from one address"});
        }
        ++m_roomsOpenedFrom[from];
        auto room = std::make_unique<Room>();
        room->name = roomName;
        room->openedFrom = from;
        const int least = roomName.starts_with("Lobby_") ? LobbyCap : LevelRoomCap;
        // The cap is set by whoever opens the room; a later joiner's is ignored. A request below
        // the least, such as 0, is raised to it.
        room->cap = std::clamp(cap, least, MaxPlayersPerRoom);
        found = m_rooms.emplace(roomName, std::move(room)).first;
    }
    Room& room = *found->second;
    if (std::ssize(room.players) >= room.cap) return Send(player, {.kind = Kind::JoinFailed, .text = "full"});

    player.room = &room;
    player.actor = room.nextActor++;
    player.nextObject = 1;
    room.players.push_back(&player);
    // The first player to enter becomes the master.
    if (room.master == 0) room.master = player.actor;

    // `actor` carries the master and `number` the newcomer's own actor. The list below includes
    // the newcomer, who is already among the players.
    Message joined{.kind = Kind::Joined, .actor = room.master, .number = player.actor, .text = room.name};
    for (const Player* present : room.players)
        joined.players.push_back({present->actor, present->userId, present->name});
    Send(player, joined);
    SendToRoom(room, {.kind = Kind::Entered, .players = {{player.actor, player.userId, player.name}}}, &player);
    // Objects are sent before the kept calls, since those refer to them by view id. Both lists go
    // out in their stored order, and with a single thread no other message changes the room in
    // between.
    for (const ObjectInfo& object : room.objects) Send(player, {.kind = Kind::Created, .object = object});
    for (const Kept& kept : room.kept) SendBytes(player, Reliable, kept.message);
}

void RoomHost::Leave(Player& player) {
    Room* room = player.room;
    if (!room) return;
    // Needs `player.room`, so it comes before that is cleared. The leaver is still among the
    // players and hears of the destroyed objects too.
    DestroyObjectsOf(player);
    std::erase(room->players, &player);
    player.room = nullptr;
    // The actor number outlives the room pointer, so the rest can still be told who left.
    SendToRoom(*room, {.kind = Kind::Left, .actor = player.actor});
    // Close destroys the room, so nothing may use it after this.
    if (room->players.empty()) return Close(*room);
    if (room->master == player.actor) {
        // The front is whoever has been in the room longest.
        room->master = room->players.front()->actor;
        SendToRoom(*room, {.kind = Kind::MasterChanged, .actor = room->master});
    }
}

void RoomHost::Close(const Room& room) {
    const auto opened = m_roomsOpenedFrom.find(room.openedFrom);
    // Dropped at zero, so the map does not grow with every address that ever opened a room.
    if (--opened->second == 0) m_roomsOpenedFrom.erase(opened);
    // A copy, because erasing the entry destroys the room and the string inside it.
    const std::string name = room.name;
    m_rooms.erase(name);
}

void RoomHost::Create(Player& player, const ObjectInfo& asked) {
    if (!player.room || asked.templateName.empty()) return;
    Room& room = *player.room;
    const auto owned = std::ranges::count(room.objects, player.actor, &ObjectInfo::owner);
    // Two limits: how many objects a player has at once, and how many view ids it can use up
    // during its stay, destroyed objects included.
    if (owned >= MaxObjectsPerPlayer || player.nextObject >= ViewIdsPerPlayer) {
        LogWarning("Rooms: {} may make no more objects", ForLog(player.name));
        return;
    }
    ObjectInfo object = asked;
    object.owner = player.actor;
    // Gives each actor its own range. If ViewIdsPerPlayer were 1000, actor 3 would get 3001, then
    // 3002, and the limit above would stop it before 4000, where actor 4's range begins.
    object.viewId = player.actor * ViewIdsPerPlayer + player.nextObject++;
    room.objects.push_back(object);
    // Goes to the creator as well, which learns the view id this way.
    SendToRoom(room, {.kind = Kind::Created, .object = object});
}

void RoomHost::DestroyObjectsOf(Player& player) {
    if (!player.room) return;
    Room& room = *player.room;
    for (auto object = room.objects.begin(); object != room.objects.end();) {
        if (object->owner != player.actor) {
            ++object;
            continue;
        }
        // Copied before the erase, as the calls and the notice below still need it.
        const int32_t viewId = object->viewId;
        object = room.objects.erase(object);
        // The object's kept calls go with it, or a newcomer would be sent calls for an object it
        // was never told about.
        for (auto kept = room.kept.begin(); kept != room.kept.end();) {
            if (kept->viewId != viewId) {
                ++kept;
                continue;
            }
            room.keptBytes -= kept->message.size();
            kept = room.kept.erase(kept);
        }
        SendToRoom(room, {.kind = Kind::Destroyed, .number = viewId});
    }
}

// Uses the player's room without a test, so callers must first make sure there is one.
bool RoomHost::Owns(const Player& player, int32_t viewId) const {
    return std::ranges::any_of(player.room->objects, [&](const ObjectInfo& object) {
        return object.viewId == viewId && object.owner == player.actor;
    });
}

void RoomHost::Call(Player& player, CallInfo& call) {
    if (!player.room || !Owns(player, call.viewId)) return;
    Room& room = *player.room;
    call.sender = player.actor;
    const Message arrived{.kind = Kind::CallArrived, .call = call};
    // Encoded once, with the sender filled in; the same bytes are sent to each receiver and kept
    // for newcomers.
    const Bytes bytes = Encode(arrived);
    const auto sendTo = [&](const Player* to) {
        if (to) SendBytes(*to, Reliable, bytes);
    };
    switch (call.target) {
        // Keeps the call, then delivers it like the unbuffered target below. A call that Keep
        // turns away still reaches those present.
        case Target::AllBuffered: Keep(room, call.viewId, bytes); [[fallthrough]];
        case Target::All:
            for (const Player* to : room.players) sendTo(to);
            break;
        case Target::OthersBuffered: Keep(room, call.viewId, bytes); [[fallthrough]];
        case Target::Others:
            for (const Player* to : room.players) sendTo(to == &player ? nullptr : to);
            break;
        // The master may be the sender itself. Here and below, an actor that has left gives
        // nullptr and the call is dropped.
        case Target::MasterClient: sendTo(room.Find(room.master)); break;
        case Target::Player: sendTo(room.Find(call.player)); break;
    }
}

// Makes room at the expense of the same object alone. If the limit is reached with x1, y1, x2, x3
// and x4 arrives, x2 goes and x1, y1, x3, x4 remain. It loops because one removal may free too few
// bytes.
void RoomHost::Keep(Room& room, int32_t viewId, Bytes message) {
    // Past the limits the object's oldest calls but its first give way: that one says who its owner is.
    while (room.kept.size() >= MaxKeptCalls || room.keptBytes + message.size() > MaxKeptBytes) {
        const auto first = std::ranges::find(room.kept, viewId, &Kept::viewId);
        const auto second =
            first == room.kept.end() ? first : std::find_if(std::next(first), room.kept.end(), [&](const Kept& kept) {
                return kept.viewId == viewId;
            });
        // The object has at most its first call left to give, so the new one is not kept.
        if (second == room.kept.end()) {
            LogWarning("Rooms: {} keeps no more calls", ForLog(room.name));
            return;
        }
        room.keptBytes -= second->message.size();
        room.kept.erase(second);
    }
    room.keptBytes += message.size();
    room.kept.push_back({viewId, std::move(message)});
}

void RoomHost::SetMaster(Player& player, int32_t actor) {
    Room* room = player.room;
    if (!room || !room->Find(actor) || room->master == actor) return;
    // The master hands its role on; the owner of a room, whose id ends its name, may take it.
    const bool isOwner = actor == player.actor && !player.userId.empty() && room->name.ends_with("_" + player.userId);
    if (room->master != player.actor && !isOwner) return;
    room->master = actor;
    SendToRoom(*room, {.kind = Kind::MasterChanged, .actor = actor});
}

void RoomHost::Send(const Player& to, const Message& message) {
    SendBytes(to, ChannelOf(message.kind), Encode(message));
}

void RoomHost::SendBytes(const Player& to, Channel channel, ByteView bytes) {
    const uint32_t flags = channel == Reliable ? ENET_PACKET_FLAG_RELIABLE : 0;
    ENetPacket* packet = enet_packet_create(bytes.data(), bytes.size(), flags);
    // On success ENet owns the packet and frees it after sending; on failure it still belongs to
    // this method.
    if (enet_peer_send(to.peer, channel, packet) != 0) enet_packet_destroy(packet);
}

// Encodes once for all receivers. Without `except` the message reaches everyone in the room.
void RoomHost::SendToRoom(const Room& room, const Message& message, const Player* except) {
    const Bytes bytes = Encode(message);
    for (const Player* to : room.players) {
        if (to != except) SendBytes(*to, ChannelOf(message.kind), bytes);
    }
}

}  // namespace cw
