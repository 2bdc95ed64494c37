/*
 * Keeps one ENet connection to a room server and mirrors the joined room as players and networked
 * objects. Each frame begins with Poll(), which decodes what has arrived; a welcome is handled at
 * once, and other messages wait in `m_held` until Dispatch() takes them in order, unless the
 * service is paused. Each frame ends by sending the state of the objects owned here when it is
 * due. The connection goes from Connecting to ConnectedToMaster, Joining and Joined, and
 * ForgetRoom() clears the room whenever it is left, lost or replaced.
 */
#include "platform/rooms/room_service.h"

#include <enet/enet.h>

#include "platform/scene/settings.h"
#include "platform/scene/template.h"

namespace cw {

using namespace rooms;

namespace {

constexpr uint32_t PingMilliseconds = 500;
constexpr uint32_t LostAfterMilliseconds = 15000;  ///< A frame that takes long must not count as a lost server.

Result<ENetAddress> ParseAddress(const std::string& hostAndPort) {
    // The last colon splits the text, so "localhost:5000" gives the host "localhost" and the port
    // 5000.
    const size_t colon = hostAndPort.rfind(':');
    ENetAddress address{};
    if (colon == std::string::npos) return Failure("the room server {} has no port", hostAndPort);
    const std::string host = hostAndPort.substr(0, colon);
    if (enet_address_set_host(&address, host.c_str()) != 0) return Failure("no such host as {}", host);
    address.port = uint16_t(std::stoi(hostAndPort.substr(colon + 1)));
    return address;
}

}  // namespace

RoomService::RoomService() {
    // A static, so ENet is started once per process however many services are made.
    static const bool ready = enet_initialize() == 0;
    if (!ready) LogError("Rooms: the network layer could not start");
}

RoomService::~RoomService() {
    // The peer's memory belongs to the host, so it is reset first. A reset sends nothing; the
    // server finds out by its own timeout.
    if (m_peer) enet_peer_reset(m_peer);
    if (m_host) enet_host_destroy(m_host);
}

void RoomService::SetIdentity(std::string userId, std::string nickName) {
    m_userId = std::move(userId);
    m_nickName = std::move(nickName);
}

void RoomService::ConnectUsingSettings() {
    m_paused = false;
    // With a connection under way or established, a call does no more than end a pause.
    if (m_peer) return;
    const Result<ENetAddress> address = ParseAddress(cw::Service<Settings>().Get("RoomServer"));
    if (!address) {
        LogError("Rooms: {}", address.Message());
        return;
    }
    // The host outlives a disconnect and serves the next connection. It has room for one peer, and
    // the zeros leave bandwidth unlimited.
    if (!m_host) m_host = enet_host_create(nullptr, 1, ChannelCount, 0, 0);
    if (!m_host) return LogError("Rooms: no socket to talk through");
    // ENet then refuses larger packets in both directions.
    m_host->maximumPacketSize = MaxMessageBytes;
    // This merely starts the handshake. The outcome reaches Poll() later as a connect or a
    // disconnect event.
    m_peer = enet_host_connect(m_host, &*address, ChannelCount, 0);
    if (!m_peer) return LogError("Rooms: could not begin to connect");
    // The 0 keeps ENet's default retry limit. Unanswered reliable traffic ends the connection no
    // sooner than the first time, and at the second whatever the retries.
    enet_peer_timeout(m_peer, 0, ConnectTimeoutMilliseconds, LostAfterMilliseconds);
    enet_peer_ping_interval(m_peer, PingMilliseconds);
    m_state = ClientState::Connecting;
    m_welcomed = false;
}

void RoomService::Disconnect() {
    if (!m_peer) return;
    ForgetRoom();
    // This way of disconnecting produces no event for Poll(), so the clean-up and the notice that
    // DropConnection() would give are done here.
    enet_peer_disconnect_now(m_peer, 0);
    enet_host_flush(m_host);
    m_peer = nullptr;
    m_welcomed = false;
    m_state = ClientState::Disconnected;
    m_held.clear();
    OnDisconnected.Raise(LeftOnPurpose);
}

bool RoomService::IsConnected() const {
    // `m_peer` is set as soon as connecting begins, so it proves nothing without its state.
    return m_peer && m_peer->state == ENET_PEER_STATE_CONNECTED;
}

bool RoomService::IsConnectedAndReady() const {
    // Being in a room does not count against readiness, so a player may join another room straight
    // from the present one.
    return IsConnected() && m_welcomed && m_state != ClientState::Joining && m_state != ClientState::Leaving;
}

float RoomService::RoundTripTime() const {
    return IsConnected() ? float(m_peer->roundTripTime) : 0;
}

void RoomService::JoinOrCreateRoom(const std::string& name, int maxPlayers) {
    if (!IsConnectedAndReady()) return;
    // Set before sending, so that a second call stops at the check above, and because Joined()
    // accepts an answer in this state alone.
    m_state = ClientState::Joining;
    // The identity goes out with each join, so a change by SetIdentity() takes effect at the next
    // one.
    SendMessage({.kind = Kind::Hello, .text = m_userId, .text2 = m_nickName});
    SendMessage({.kind = Kind::Join, .number = maxPlayers, .text = name});
}

void RoomService::LeaveRoom() {
    if (!InRoom()) return;
    SendMessage({.kind = Kind::Leave});
    // Does not wait for the server's answer: the room's objects and players are gone before
    // OnLeftRoom is raised.
    ForgetRoom();
    m_state = ClientState::ConnectedToMaster;
    OnLeftRoom.Raise();
}

const RoomPlayer* RoomService::LocalPlayer() const {
    return FindPlayer(m_localActor);
}

// The pointer leads into `m_players` and is good until that list changes. Null for an unknown
// number.
const RoomPlayer* RoomService::FindPlayer(int32_t actor) const {
    const auto found = std::ranges::find(m_players, actor, &RoomPlayer::ActorNumber);
    return found == m_players.end() ? nullptr : &*found;
}

void RoomService::SetMasterClient(int32_t actor) {
    if (InRoom()) SendMessage({.kind = Kind::SetMaster, .actor = actor});
}

// Makes nothing here. The object appears, for its owner too, when the server's Created message
// reaches Create().
void RoomService::Instantiate(const std::string& templateName, Vec3 position, Quat rotation) {
    if (!InRoom()) return LogWarning("Rooms: no networked {} outside a room", templateName);
    SendMessage(
        {.kind = Kind::Create, .object = {.templateName = templateName, .position = position, .rotation = rotation}});
}

void RoomService::DestroyMine() {
    if (InRoom()) SendMessage({.kind = Kind::DestroyMine});
}

void RoomService::Send(const NetworkView& view, std::string_view method, Target target, Values values, int32_t player) {
    // Calls on another player's object are dropped without a word; Deliver() applies the same rule
    // at the receiving end.
    if (!InRoom() || !view.IsMine()) return;
    SendMessage({.kind = Kind::Call,
                 .call = {.viewId = view.ViewID(),
                          .target = target,
                          .player = player,
                          .method = std::string(method),
                          .values = std::move(values)}});
}

void RoomService::Speak(ByteView frame) {
    if (InRoom() && frame.size() <= MaxVoiceBytes) {
        SendMessage({.kind = Kind::Speak, .data = Bytes(frame.begin(), frame.end())});
    }
}

void RoomService::OnBeginFrame() {
    // Polled during a pause as well, so that ENet keeps answering the server while messages pile
    // up in `m_held`.
    if (m_host) Poll();
    // Both conditions are checked anew for each message, as a handler may pause the service or
    // disconnect, which empties the queue. The message is moved out and popped beforehand for the
    // same reason.
    while (!m_paused && !m_held.empty()) {
        Message message = std::move(m_held.front());
        m_held.pop_front();
        Dispatch(message);
    }
}

void RoomService::Poll() {
    ENetEvent event;
    // A timeout of 0 takes what is there and does not wait, so the frame is not held up.
    while (m_host && enet_host_service(m_host, &event, 0) > 0) {
        switch (event.type) {
            case ENET_EVENT_TYPE_CONNECT:
                LogInfo("Rooms: connected");
                OnConnected.Raise();
                break;
            case ENET_EVENT_TYPE_RECEIVE: {
                // A view into the packet's own memory, so decoding has to come before the packet
                // is destroyed.
                const ByteView bytes(reinterpret_cast<const std::byte*>(event.packet->data), event.packet->dataLength);
                Result<Message> message = Decode(bytes);
                enet_packet_destroy(event.packet);
                if (!message) {
                    LogWarning("Rooms: dropped a message: {}", message.Message());
                } else if (message->kind == Kind::Welcome) {
                    // Nothing waits behind a pause for the answer to a connect.
                    m_welcomed = true;
                    m_state = ClientState::ConnectedToMaster;
                    OnConnectedToMaster.Raise();
                } else {
                    m_held.push_back(std::move(*message));
                }
                break;
            }
            case ENET_EVENT_TYPE_DISCONNECT:
                // An event of a peer that has been given up must not end a newer connection. The
                // welcome tells the two causes apart: without one, the server never answered.
                if (event.peer == m_peer) DropConnection(m_welcomed ? "the connection was lost" : "no server answered");
                break;
            case ENET_EVENT_TYPE_NONE: break;
        }
    }
}

void RoomService::DropConnection(const std::string& cause) {
    LogWarning("Rooms: {}", cause);
    ForgetRoom();
    // ENet has already reset the peer by the time it reports the event, so the pointer is just let
    // go.
    m_peer = nullptr;
    m_welcomed = false;
    m_state = ClientState::Disconnected;
    m_held.clear();
    OnDisconnected.Raise(cause);
}

void RoomService::ForgetRoom() {
    for (const auto& [viewId, view] : m_views) {
        if (view) view->Owner().Destroy();
    }
    m_views.clear();
    m_players.clear();
    m_roomName.clear();
    m_localActor = m_masterActor = 0;
}

void RoomService::Dispatch(Message& message) {
    // A message that was held through a leave belongs to the room that was left.
    if (!InRoom() && message.kind != Kind::Joined && message.kind != Kind::JoinFailed) return;
    switch (message.kind) {
        case Kind::Joined: Joined(message); break;
        case Kind::JoinFailed:
            // A failure that arrives in another state leaves that state alone, though the event is
            // still raised.
            if (m_state == ClientState::Joining) m_state = ClientState::ConnectedToMaster;
            OnJoinRoomFailed.Raise(message.text);
            break;
        case Kind::Entered:
            for (const PlayerInfo& player : message.players) {
                // A player already listed is skipped, so a repeated message neither doubles the
                // entry nor raises the event twice.
                if (FindPlayer(player.actor)) continue;
                m_players.push_back({player.actor, player.userId, player.name});
                OnPlayerEnteredRoom.Raise(m_players.back());
            }
            break;
        case Kind::Left:
            if (const RoomPlayer* player = FindPlayer(message.actor)) {
                // Copied, because the erase invalidates `player` while the handlers still need to
                // know who left.
                const RoomPlayer gone = *player;
                std::erase(m_players, gone);
                OnPlayerLeftRoom.Raise(gone);
            }
            break;
        case Kind::MasterChanged:
            if (const RoomPlayer* player = FindPlayer(message.actor)) {
                m_masterActor = message.actor;
                OnMasterClientSwitched.Raise(*player);
            }
            break;
        case Kind::Created: Create(message.object); break;
        case Kind::Destroyed: DestroyView(message.number); break;
        case Kind::CallArrived: Deliver(message.call); break;
        case Kind::StateArrived: ReadState(message); break;
        case Kind::Spoken: OnVoice.Raise(message.actor, message.data); break;
        default: LogWarning("Rooms: the server sent what only a player may say");
    }
}

void RoomService::Joined(Message& message) {
    if (m_state != ClientState::Joining) return;
    // The join may have started inside another room, whose objects and players must go before the
    // new list is filled.
    ForgetRoom();
    m_state = ClientState::Joined;
    m_roomName = message.text;
    m_localActor = message.number;
    m_masterActor = message.actor;
    for (const PlayerInfo& player : message.players) {
        m_players.push_back({player.actor, player.userId, player.name, player.actor == m_localActor});
    }
    if (!LocalPlayer()) {
        LogWarning("Rooms: the server put the player in a room without it");
        return LeaveRoom();
    }
    // A player alone in the list is taken to have created the room. Both events are then raised,
    // this one first.
    if (m_players.size() == 1) OnCreatedRoom.Raise();
    OnJoinedRoom.Raise();
}

void RoomService::Create(const ObjectInfo& object) {
    // A repeated id would replace the entry of an object that still exists, and an unknown owner
    // could never be matched to a player, so both are ignored.
    if (m_views.contains(object.viewId) || !FindPlayer(object.owner)) return;
    const Result<Asset<Template>> blueprint = Template::Load(object.templateName);
    if (!blueprint) return LogWarning("Rooms: no template {}: {}", object.templateName, blueprint.Message());
    const bool mine = object.owner == m_localActor;
    // The function fills in the pose, the id and the owner during instantiation, so that
    // components can rely on them when they wake. A template without a NetworkView is given one.
    Object& made = (*blueprint)->Instantiate(nullptr, [&](Object& fresh) {
        fresh.SetWorldPose({object.position, object.rotation});
        NetworkView* view = fresh.Get<NetworkView>();
        if (!view) view = &fresh.Add<NetworkView>();
        view->m_viewId = object.viewId;
        view->m_owner = object.owner;
        view->m_isMine = mine;
    });
    m_views[object.viewId] = made.Get<NetworkView>();
}

void RoomService::DestroyView(int32_t viewId) {
    const auto found = m_views.find(viewId);
    if (found == m_views.end()) return;
    if (found->second) found->second->Owner().Destroy();
    m_views.erase(found);
}

void RoomService::Deliver(const CallInfo& call) {
    const auto found = m_views.find(call.viewId);
    if (found == m_views.end() || !found->second) return;
    NetworkView& view = *found->second;
    // The server lets only the owner speak for an object; this end holds to that as well.
    if (call.sender != view.OwnerActor()) return;
    const RemoteCall arrived{call.method, call.sender, call.values};
    for (NetworkBehaviour* behaviour : view.Owner().GetAll<NetworkBehaviour>()) behaviour->OnRemoteCall(arrived);
}

void RoomService::ReadState(const Message& message) {
    const auto found = m_views.find(message.number);
    // The owner's copy is the source of the state and must not be overwritten by what arrives.
    if (found == m_views.end() || !found->second || found->second->IsMine()) return;
    if (message.actor != found->second->OwnerActor()) return;
    for (NetworkBehaviour* behaviour : found->second->Owner().GetAll<NetworkBehaviour>()) {
        StateReader reader(message.data);
        try {
            behaviour->OnReadState(reader);
        } catch (const MalformedData& error) {
            // Caught per behaviour, so one that cannot read the state does not keep the others
            // from trying.
            LogWarning("Rooms: a state of view {} is broken: {}", message.number, error.what());
        }
    }
}

void RoomService::OnEndFrame() {
    if (!InRoom() || GameTime() < m_nextStateTime) return;
    // Counted from now and not from the time that was due, so a long frame is followed by one send
    // and not by a burst.
    m_nextStateTime = GameTime() + 1 / StatesPerSecond;
    SendStates();
}

void RoomService::SendStates() {
    for (const auto& [viewId, view] : m_views) {
        if (!view || !view->IsMine()) continue;
        // The writer, the behaviour list and the message are members that are reused, which spares
        // allocations at every send.
        m_stateOut.Clear();
        view->Owner().GetAll(m_behaviours);
        for (NetworkBehaviour* behaviour : m_behaviours) behaviour->OnWriteState(m_stateOut);
        const ByteView state = m_stateOut.View();
        // An object that wrote nothing costs no message, and a state above the limit is skipped
        // for this round.
        if (!state.empty() && state.size() <= MaxStateBytes) {
            m_stateMessage.number = viewId;
            m_stateMessage.data.assign(state.begin(), state.end());
            SendMessage(m_stateMessage);
        }
    }
}

void RoomService::SendMessage(const Message& message) {
    if (!IsConnected()) return;
    m_wireOut.Clear();
    Encode(message, m_wireOut);
    const ByteView bytes = m_wireOut.View();
    const Channel channel = ChannelOf(message.kind);
    // ENet copies the bytes, so `m_wireOut` can be reused at once. Without the flag a packet may
    // be lost and is not sent again.
    ENetPacket* packet =
        enet_packet_create(bytes.data(), bytes.size(), channel == Reliable ? ENET_PACKET_FLAG_RELIABLE : 0);
    // A successful send hands the packet over to ENet; after a failure it still belongs to this
    // code and would leak.
    if (enet_peer_send(m_peer, channel, packet) != 0) enet_packet_destroy(packet);
}

}  // namespace cw
