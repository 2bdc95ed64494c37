#pragma once

#include <deque>
#include <map>

#include "platform/rooms/network_view.h"
#include "platform/scene/world.h"

struct _ENetHost;
struct _ENetPeer;

namespace cw {

struct RoomPlayer {
    int32_t ActorNumber = 0;
    std::string UserId;
    std::string NickName;
    bool IsLocal = false;

    bool operator==(const RoomPlayer& other) const { return ActorNumber == other.ActorNumber; }
};

/// The client of the rooms on the companion server (the setting "RoomServer"). Everything it reports happens in
/// `OnBeginFrame` on the main thread, while its dispatch is not paused. Players in a room each make networked objects
/// from templates; the copies of an object talk through its `NetworkView`.
class RoomService : public System {
public:
    enum class ClientState { Disconnected, Connecting, ConnectedToMaster, Joining, Joined, Leaving, Disconnecting };

    static constexpr float StatesPerSecond = 15;
    /// The cause that `OnDisconnected` gives for `Disconnect`.
    static constexpr std::string_view LeftOnPurpose = "the player left";
    static constexpr uint32_t ConnectTimeoutMilliseconds = 5000;

    RoomService();
    ~RoomService() override;

    /// Says who the player is to everyone in the rooms that it joins.
    void SetIdentity(std::string userId, std::string nickName);
    /// To the server that the settings name. Resumes the dispatch.
    void ConnectUsingSettings();
    void Reconnect() { ConnectUsingSettings(); }
    void Disconnect();

    bool IsConnected() const;
    /// Connected, and answered by the server.
    bool IsConnectedAndReady() const;
    bool InRoom() const { return m_state == ClientState::Joined; }
    bool IsMasterClient() const { return InRoom() && m_masterActor == m_localActor; }
    ClientState State() const { return m_state; }
    /// Milliseconds there and back; 0 while there is no connection.
    float RoundTripTime() const;

    void JoinOrCreateRoom(const std::string& name, int maxPlayers);
    void LeaveRoom();
    const std::string& RoomName() const { return m_roomName; }
    /// In the order of their joining.
    const std::vector<RoomPlayer>& PlayerList() const { return m_players; }
    const RoomPlayer* LocalPlayer() const;
    const RoomPlayer* FindPlayer(int32_t actor) const;
    int32_t MasterActor() const { return m_masterActor; }
    void SetMasterClient(int32_t actor);

    /// Every player gets a copy of the template, once the server has given it a view; the owner's copy wakes with
    /// `NetworkView::IsMine`.
    void Instantiate(const std::string& templateName, Vec3 position, Quat rotation);
    /// Every networked object that the local player made, here and everywhere else.
    void DestroyMine();

    /// Holds back what arrives, to be handled in order once it is resumed.
    void SetDispatchPaused(bool paused) { m_paused = paused; }

    void Send(const NetworkView& view, std::string_view method, rooms::Target target, rooms::Values values,
              int32_t player);
    /// One voice frame, to the others in the room.
    void Speak(ByteView frame);

    Event<> OnConnected;
    Event<> OnConnectedToMaster;
    Event<> OnCreatedRoom;
    Event<> OnJoinedRoom;
    Event<const std::string&> OnJoinRoomFailed;
    Event<> OnLeftRoom;
    Event<const RoomPlayer&> OnPlayerEnteredRoom;
    Event<const RoomPlayer&> OnPlayerLeftRoom;
    Event<const RoomPlayer&> OnMasterClientSwitched;
    Event<std::string_view> OnDisconnected;
    /// The speaker's actor number and one voice frame.
    Event<int32_t, ByteView> OnVoice;

private:
    void OnBeginFrame() override;
    void OnEndFrame() override;

    void Poll();
    void Dispatch(rooms::Message& message);
    void Joined(rooms::Message& message);
    void Create(const rooms::ObjectInfo& object);
    void DestroyView(int32_t viewId);
    void Deliver(const rooms::CallInfo& call);
    void ReadState(const rooms::Message& message);
    void SendStates();
    void SendMessage(const rooms::Message& message);
    void DropConnection(const std::string& cause);
    void ForgetRoom();

    _ENetHost* m_host = nullptr;
    _ENetPeer* m_peer = nullptr;
    ClientState m_state = ClientState::Disconnected;
    bool m_welcomed = false;
    bool m_paused = false;
    std::deque<rooms::Message> m_held;
    std::string m_userId, m_nickName;

    std::string m_roomName;
    bool m_creating = false;
    int32_t m_localActor = 0;
    int32_t m_masterActor = 0;
    std::vector<RoomPlayer> m_players;
    std::map<int32_t, Ref<NetworkView>> m_views;
    double m_nextStateTime = 0;
    // Kept from one send to the next with their memory, so that a steady frame in a room allocates nothing.
    StateWriter m_stateOut;
    std::vector<NetworkBehaviour*> m_behaviours;
    rooms::Message m_stateMessage{.kind = rooms::Kind::State};
    ByteWriter m_wireOut;
};

}  // namespace cw
