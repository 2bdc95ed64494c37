#pragma once

#include <map>

#include "multiplayer/generic_call.h"
#include "platform/rooms/room_service.h"
#include "platform/scene/component.h"

namespace cw {

class Clutcher_Grabbable;
class NetworkDummyCommander;
class VoiceChat;

/// Puts the player into the room of a level and a realm, and into it again after every change of level; makes the
/// player's avatar there, keeps every avatar of the room, and hosts the generic calls. It lives on the persistent root.
/// A realm is the user id of the player who owns the room, or "public" for the lobby.
class NetworkManager : public Component, public SceneWide<NetworkManager> {
public:
    static constexpr std::string_view LobbyName = "Lobby";
    static constexpr std::string_view PublicRealm = "public";

    bool LogDoggin = false;
    std::string logTitle = "NetworkManager";
    /// Multiplayer mode: every change of level goes through the room of the level.
    bool AlwaysBeNetworking = false;
    bool IsConnecting = false;
    Event<> OnJoinedRoomEvent;
    Event<> OnJoinedServer;
    Ref<NetworkDummyCommander> Me;
    static inline Event<> OnConnectedFinishedEvent;
    /// The realm whose room of the first level the player goes to at once; empty to begin alone.
    static inline std::string StartInRealm;

    std::string CloudFolder = "Persistent_Rooms";
    std::string Bucket = "chromwall";
    std::string NetworkRealmProfile;
    std::string NetworkRealmRoomName;
    bool ReadyToAcceptRequests = true;
    /// Others' lists leave the player out while it is set.
    bool AppearOffline = false;
    int MaxPlayersPerRoom = 4;
    int MaxPlayersPerLobby = 12;
    float UpdateOnlineStatusDelay = 3;
    /// Seconds that a player waits behind the paint exchange before it lets itself go.
    float PaintSyncTimeout = 30;
    /// Seconds that a failure to reach or join a room stays on the sphere before the player goes on alone.
    float FailureNoticeSeconds = 3;
    Ref<VoiceChat> VoiceConnector;

    Event<const RoomPlayer&> OnPlayerEntered;
    Event<const RoomPlayer&> OnPlayerLeft;
    std::map<int, Ref<NetworkDummyCommander>> NetworkPlayers;
    std::map<int32_t, Ref<NetworkDummyCommander>> NetworkLookupPlayers;  ///< By the owner's actor number.
    std::vector<Ref<Clutcher_Grabbable>> grabbables;

    static void Describe(TypeInfo<NetworkManager>& type);

    const std::string& NetworkRealm() const { return m_NetworkRealm; }
    const std::string& NetworkRealmUsername() const { return m_NetworkRealmUsername; }
    bool IsConnected() const;
    /// In a room with somebody else: every paint, grab and clean of the game is shared only then.
    bool IsInGameWithPeople() const;
    bool IsMyRoom() const;
    bool IsMasterClient() const;
    float PingTime() const;

    /// `bundleName` names the content bundle that holds the level, for a level that does not ship with the game.
    void GotoRoom(std::string roomName, std::string userId, std::string username, std::string profilepic,
                  std::string bundleName = {});
    void TurnRoomIntoMultiplayer(std::string roomName, std::string userId, std::string userName,
                                 std::string profilePic) {
        GotoRoom(std::move(roomName), std::move(userId), std::move(userName), std::move(profilePic));
    }
    /// Leaves multiplayer mode and the room service.
    void Disconnect();
    /// Leaves the room for painting alone where the player stands, the wall stored first when nobody else is left to
    /// keep it. The lobby is nowhere to be alone: from there the player goes to the start screen.
    void GoOfflineHere();
    void LeaveRoom();
    /// Publishes the new readiness at once.
    void SetReady(bool ready);
    /// The level's room in the player's own realm.
    void GotoOwnRoom(std::string roomName);
    void GotoOwnRoom(std::string roomName, std::string bundleName);
    void GotoLobby() { GotoRoom(std::string(LobbyName), std::string(PublicRealm), std::string(LobbyName), ""); }
    /// The room of the level that the player is in, in that realm. Where the player painted alone until now in a room
    /// of their own, the room starts with the wall as it is (see `TakeWallOnline`).
    void GoOnlineHere(std::string userId, std::string username, std::string profilepic);

    void AddNetworkPlayer(int32_t actor, int userID, NetworkDummyCommander& networkDummy);
    void RemoveNetworkPlayer(int userID, int32_t actor);
    /// The actor number of the player whose avatar carries that platform user id, or 0.
    int32_t GetPlayerByUserId(std::string_view userID) const;
    bool IsNetworkPlayerOnline(std::string_view userID) const;
    NetworkDummyCommander* FindAvatar(int viewId) const;

    void Log(std::string_view message) const;
    void HookEvents();
    void UnhookEvents();

    /// Applies a generic call that arrived on `sender`, the avatar of the player who sent it.
    void ReceiveGenericCall(NetworkDummyCommander& sender, std::string_view typeName, std::string_view functionName,
                            ByteView cereal);
    /// Through the local player's avatar; nothing without one.
    void SendGenericCall(std::string_view typeName, std::string_view functionName, rooms::Target target,
                         GenericArgs parameters, int32_t player = 0) const;

    // Avatars
    void OverrideNetworkPlayerCanPosition(int viewID, Vec3 handPos, Quat handRot) const;

    // Generic calls
    void CleanPaint(bool flag);
    void RequestPersistentPaint(int viewID);
    void NowGrabTheCloudPaint();
    void PaintDownloadComplete(int userId);
    void EveryoneDownloadedAndReady();
    void NetworkGrabStart(int networkID, bool rightHand, std::string rigidBodyName, float pos_x, float pos_y,
                          float pos_z, float quat_x, float quat_y, float quat_z, float quat_w, float grabberPos_x,
                          float grabberPos_y, float grabberPos_z, float grabberRot_x, float grabberRot_y,
                          float grabberRot_z, float grabberRot_w, float grabbiePos_x, float grabbiePos_y,
                          float grabbiePos_z, float grabbieRot_x, float grabbieRot_y, float grabbieRot_z,
                          float grabbieRot_w);
    void NetworkGrabStop(int networkID, bool rightHand);
    void NetworkGrabStopWithVelocity(int networkID, bool rightHand, float pos_x, float pos_y, float pos_z, float rot_x,
                                     float rot_y, float rot_z, float rot_w, float vel_x, float vel_y, float vel_z,
                                     float ang_x, float ang_y, float ang_z);
    void GetGrabbablePositionAndRotation(int networkID, std::string name);
    void SetGrabbablePositionAndRotation(std::string name, float posX, float posY, float posZ, float rotX, float rotY,
                                         float rotZ, float rotW);

    // Room paint
    std::string CloudPath() const { return CloudFolder + "/" + m_NetworkRealm + "/"; }
    std::string GeneratePersistentCloudPathFromIndex(int index, bool isMask) const;
    std::string GeneratePersistentCloudURLFromIndex(int index, bool isMask) const;
    std::string GeneratePersistentApeCloudPathFromIndex(int index, bool isMask) const;
    std::string GeneratePersistentApeCloudURLFromIndex(int index, bool isMask) const;
    /// Hands the wall to `networkID`'s player, or to everyone with `sendToAll`, and holds everyone else until they
    /// have it.
    Routine SendUserCloudPaint(int networkID, bool sendToAll);
    /// The first of a room fetches what the last one stored; anyone later asks the others.
    void BeginJoinPaintExchange(NetworkDummyCommander& me);
    /// Stores the wall for the next visit, unless somebody else is still here to keep it or it was never known.
    Routine StoreRoomPaintOnLeaving();
    /// Stores the wall as the room's, where the room is the player's own, the wall is not bare as the level set it out,
    /// and the room has none yet or this one is the room's, painted on since the player went offline here. False when
    /// the wall would be lost: the room's could not be looked at, or this one was not stored.
    Task<bool> TakeWallOnline(std::string roomName);

    // Grabs, from the local grabbers.
    void SendGrabStart(bool rightHand, const Object& grabber, const Object& body) const;
    void SendGrabStop(bool rightHand, const Object* releasedBody) const;

private:
    void OnWake() override;
    void OnStart() override;
    void OnDestroy() override;

    void SceneLoaded(const std::string& sceneName);
    void SetOffToRoom(std::string roomName, std::string userId, std::string username, std::string profilepic,
                      std::string bundleName, bool wallGoesOnline);
    Routine LevelSetup(std::string roomName, std::string bundleName, bool wallGoesOnline);
    /// Back to painting alone where the player stands, told why.
    void StayWithTheWall();
    Routine LeaveTheRoomHere();
    Routine RoomRoutine(std::string level, std::string realm, std::string userName);
    Routine ConnectToServerAsync();
    Routine LeaveRoomAsync();
    Routine SpawnRoutine();
    Routine FailAndGoOffline(std::string why);
    Routine GoToTheFirstRoom();
    Routine Heartbeat();
    Routine SyncGrabbables();
    Routine HoldBehindPaintSync();
    void ReleasePaintSync();
    void ListenToTheRooms();
    void PlayerLeftRoom(const RoomPlayer& player);
    void MasterSwitched(const RoomPlayer& master);
    void Disconnected(std::string_view cause);
    void GoOfflineWhereTheyStand();
    void DepartureDuringSync(int viewId);
    void SendEveryoneReady() const;

    std::string m_NetworkRealm = std::string(PublicRealm);
    std::string m_NetworkRealmUsername;
    bool roomJoined = false;
    bool connectedToMaster = false;
    std::string m_joinFailure;
    std::vector<int> m_PendingDownloadUserList;
    bool m_paintSyncHeld = false;
    bool m_awaitingWall = false;  ///< A newcomer that has not been told to fetch the wall.
    uint64_t m_paintSyncRound = 0;
    RoutineHandle m_setup;
    std::string m_wallsRoom;  ///< The room that the wall came from, when it is still up in the level where it did.
    NetworkDummyCommander* m_callSender = nullptr;  ///< Of the generic call being applied.
};

}  // namespace cw
