/*
 * Carries the local player from one level and room to another and keeps the two in step. A journey
 * starts in SetOffToRoom, which notes the destination and runs LevelSetup. That routine stores the
 * paint, drops the old connection and loads the in-between level; SceneLoaded then starts
 * RoomRoutine in the destination, which connects, joins and hands over to SpawnRoutine. Room
 * callbacks mostly set flags that these routines poll, so the flags must be cleared before each
 * new attempt. AlwaysBeNetworking says whether a journey or room is wanted at all, and m_setup
 * holds the routine now in charge. Failures end in going on alone, with the player unlocked.
 */
#include "multiplayer/network_manager.h"

#include "multiplayer/crews/online_players.h"
#include "multiplayer/network_dummy_commander.h"
#include "online/backend/platform_identity.h"
#include "paint/paint_manager.h"
#include "paint/surface/paintable_object.h"
#include "platform/render/screen_fade.h"
#include "platform/rooms/voice_chat.h"
#include "platform/scene/scene_loader.h"
#include "platform/scene/type_info.h"
#include "player/feedback/loading_paint_spinner.h"
#include "player/flow/load_level.h"
#include "player/phone/phone.h"
#include "player/rig/player.h"
#include "player/shared/log_dog.h"

namespace cw {
namespace {

constexpr float FadeSeconds = 0.5f;
// Counts rounds of about one second in the connect, leave and join loops, and is taken directly as
// seconds while waiting for the avatar, so each of these steps gives up after roughly twenty
// seconds.
constexpr int PollsBeforeGivingUp = 20;
const Vec3 OutOfTheWay{100, 100, 100};
const Vec3 AvatarBirthplace{0, -10000, 0};
constexpr std::string_view LoadLevelName = "LoadLevel";

RoomService& Rooms() {
    return Service<RoomService>();
}

// The state's number is the index into the table, so the names must stay in the order of
// ClientState, and a new state needs its name here or the lookup runs past the end.
std::string_view StateName(RoomService::ClientState state) {
    constexpr std::string_view names[] = {"Disconnected", "Connecting", "ConnectedToMaster", "Joining",
                                          "Joined",       "Leaving",    "Disconnecting"};
    return names[int(state)];
}

}  // namespace

REGISTER_COMPONENT(NetworkManager);

// GotoOwnRoom has two overloads, so the cast is needed to choose the one that takes just a room
// name.
void NetworkManager::Describe(TypeInfo<NetworkManager>& type) {
    type.Field("CloudFolder", &NetworkManager::CloudFolder)
        .Field("Bucket", &NetworkManager::Bucket)
        .Field("MaxPlayersPerRoom", &NetworkManager::MaxPlayersPerRoom)
        .Field("MaxPlayersPerLobby", &NetworkManager::MaxPlayersPerLobby)
        .Field("PaintSyncTimeout", &NetworkManager::PaintSyncTimeout)
        .Field("FailureNoticeSeconds", &NetworkManager::FailureNoticeSeconds)
        .Field("VoiceConnector", &NetworkManager::VoiceConnector)
        .Operation("GotoLobby", &NetworkManager::GotoLobby)
        .Operation("GotoOwnRoom", static_cast<void (NetworkManager::*)(std::string)>(&NetworkManager::GotoOwnRoom))
        .Operation("Disconnect", &NetworkManager::Disconnect);
}

bool NetworkManager::IsConnected() const {
    return Rooms().IsConnectedAndReady();
}

bool NetworkManager::IsInGameWithPeople() const {
    return Rooms().InRoom() && Rooms().PlayerList().size() > 1;
}

// The first test keeps an id that is not known yet from matching a realm that is not set either,
// which would make every such moment count as being at home.
bool NetworkManager::IsMyRoom() const {
    return !CWVR_Platform_Base::UniqueID.empty() && m_NetworkRealm == CWVR_Platform_Base::UniqueID;
}

bool NetworkManager::IsMasterClient() const {
    return Rooms().IsMasterClient();
}

float NetworkManager::PingTime() const {
    return Rooms().RoundTripTime();
}

// The instance is looked up for each line, so when the flag is set but the LogDog has gone, the
// line still reaches the ordinary log.
void NetworkManager::Log(std::string_view message) const {
    const std::string line = fmt::format("{} {}", logTitle, message);
    if (LogDoggin) {
        if (const Ref<LogDog> dog = LogDog::Instance()) return dog->NetLog(line);
    }
    LogInfo("{}", line);
}

void NetworkManager::OnWake() {
    // A scene added to a level, as a bundle's are, is no new level.
    Service<SceneLoader>().OnSceneLoaded.Add(this, [this](const std::string& name, LoadMode mode) {
        if (mode == LoadMode::Single) SceneLoaded(name);
    });
    ListenToTheRooms();
    Log("NETWORK MANAGER INITALIZED");
    if (FindComponent<LogDog>()) {
        LogDoggin = true;
        Log("Found Log Dog");
    } else {
        Log("Not log, dog!");
    }
}

void NetworkManager::OnStart() {
    Run(Heartbeat());
    if (!StartInRealm.empty()) Run(GoToTheFirstRoom());
}

// The presence document says the player is there only while it is in multiplayer mode; others drop a stale one.
Routine NetworkManager::Heartbeat() {
    for (;;) {
        // The presence component runs the write and nobody waits for it here, so a slow write does
        // not stretch the time between beats.
        if (const Ref<OnlinePlayers> presence = OnlinePlayers::Instance()) {
            presence->Run(presence->SetOnlineAsync(AlwaysBeNetworking));
        }
        co_await Seconds(UpdateOnlineStatusDelay);
    }
}

// The argument governs requests only. Presence is reported online either way, because a player
// between two levels is still in multiplayer; a caller who means to go offline must therefore call
// Disconnect afterwards.
void NetworkManager::SetReady(bool ready) {
    ReadyToAcceptRequests = ready;
    if (const Ref<OnlinePlayers> presence = OnlinePlayers::Instance()) presence->SetOnline(true);
}

// Holds back until the rig exists and is unlocked, and until the paint is ready if the level has a
// paintable surface. Setting off earlier would compete with the level's own start for the player's
// lock and the wall.
Routine NetworkManager::GoToTheFirstRoom() {
    co_await Seconds(0.5f);
    co_await Until([] {
        const Ref<CWVR_Player> player = CWVR_Player::Instance();
        return player && !player->IsPlayerLocked() && (PaintableObject::IsReady || !PaintableObject::Instance());
    });
    const std::string level = World::Current().ActiveSceneName();
    // Taking the value out leaves the field empty, so the starting realm is used once, even if the
    // trip is then declined because this is the start screen or the loading level.
    std::string realm = std::exchange(StartInRealm, {});
    if (level == StartScreenName || level == LoadLevelName) co_return;
    if (level == LobbyName) co_return GotoLobby();
    // The display name is known only for the player's own realm; for another's realm the name
    // stays empty. The picture is left empty in both cases.
    const bool own = realm == CWVR_Platform_Base::UniqueID;
    GotoRoom(level, std::move(realm), own ? CWVR_Platform_Base::Username : "", "");
}

void NetworkManager::OnDestroy() {
    Rooms().Disconnect();
}

// The handlers run outside the routines and talk to them through three members: connectedToMaster,
// roomJoined and m_joinFailure. RoomRoutine and ConnectToServerAsync poll these, so a handler that
// stops setting its member leaves a routine waiting until its limit.
void NetworkManager::ListenToTheRooms() {
    RoomService& rooms = Rooms();
    rooms.OnConnectedToMaster.Add(this, [this] {
        Log("Connected to the master server");
        connectedToMaster = true;
    });
    rooms.OnCreatedRoom.Add(this, [this] { Log("Room created"); });
    rooms.OnJoinedRoom.Add(this, [this] {
        Log("Room has now been JOINED");
        roomJoined = true;
        OnJoinedRoomEvent.Raise();
    });
    rooms.OnJoinRoomFailed.Add(this, [this](const std::string& why) {
        Log(fmt::format("Joining the room failed: {}", why));
        m_joinFailure = why;
    });
    rooms.OnLeftRoom.Add(this, [this] { Log("Left the room"); });
    rooms.OnPlayerEnteredRoom.Add(this, [this](const RoomPlayer& player) {
        Log("Add player here");
        OnPlayerEntered.Raise(player);
    });
    rooms.OnPlayerLeftRoom.Add(this, &NetworkManager::PlayerLeftRoom);
    rooms.OnMasterClientSwitched.Add(this, &NetworkManager::MasterSwitched);
    rooms.OnDisconnected.Add(this, &NetworkManager::Disconnected);
}

void NetworkManager::GotoOwnRoom(std::string roomName) {
    GotoOwnRoom(std::move(roomName), {});
}

void NetworkManager::GotoOwnRoom(std::string roomName, std::string bundleName) {
    GotoRoom(std::move(roomName), CWVR_Platform_Base::UniqueID, CWVR_Platform_Base::Username,
             CWVR_Platform_Base::ProfileImageUrl, std::move(bundleName));
}

void NetworkManager::GotoRoom(std::string roomName, std::string userId, std::string username, std::string profilepic,
                              std::string bundleName) {
    SetOffToRoom(std::move(roomName), std::move(userId), std::move(username), std::move(profilepic),
                 std::move(bundleName), false);
}

// Reloads the current scene as a room. The wall is taken along only by a player who is not in a
// room yet; from inside a room this is an ordinary change of room.
void NetworkManager::GoOnlineHere(std::string userId, std::string username, std::string profilepic) {
    SetOffToRoom(World::Current().ActiveSceneName(), std::move(userId), std::move(username), std::move(profilepic), {},
                 !Rooms().InRoom());
}

void NetworkManager::SetOffToRoom(std::string roomName, std::string userId, std::string username,
                                  std::string profilepic, std::string bundleName, bool wallGoesOnline) {
    Log(fmt::format("GotoRoom ::::::::::::::::::: {} {} {}", roomName, userId, username));
    // Both flags may still be set from the previous room. Left so, the join loop would end at once
    // and take the old room for the new one.
    roomJoined = false;
    connectedToMaster = false;
    m_NetworkRealm = std::move(userId);
    m_NetworkRealmUsername = std::move(username);
    NetworkRealmProfile = std::move(profilepic);
    NetworkRealmRoomName = roomName;
    AlwaysBeNetworking = true;
    // The rig runs it, so that it outlives whatever page the player clicked on.
    if (const Ref<CWVR_Player> player = CWVR_Player::Instance()) {
        // A second request replaces the first: stopping the running routine keeps two journeys
        // from loading levels and moving the player at once. With no player present, the
        // destination is noted but no journey starts.
        m_setup.Stop();
        m_setup = Run(LevelSetup(std::move(roomName), std::move(bundleName), wallGoesOnline));
    }
}

Routine NetworkManager::LevelSetup(std::string roomName, std::string bundleName, bool wallGoesOnline) {
    const Ref<CWVR_Player> player = CWVR_Player::Instance();
    player->HidePlayerRoomProfile();
    player->LockPlayer(true, true);
    // The wall goes first, while the player still sees it; a wall that cannot go stays, and the player with it.
    if (wallGoesOnline && !co_await TakeWallOnline(roomName)) {
        StayWithTheWall();
        co_return;
    }
    // The fade hides the sphere being put round the camera and the rig's jump away from the level.
    // The wait must last as long as the fade, or the player sees both.
    player->Fade->FadeOut(FadeSeconds);
    co_await Seconds(FadeSeconds);

    player->SetCameraOverlayStatusText("");
    player->SetCameraSphereEnabled(true, false);
    player->Fade->FadeIn(FadeSeconds);
    player->Owner().SetPosition(OutOfTheWay);
    // Storing comes before Disconnect because it concerns the room the player is still in.
    // Disconnect also clears AlwaysBeNetworking, so it is set again straight after; without that
    // SceneLoaded would ignore the destination and never join its room.
    co_await StoreRoomPaintOnLeaving();
    Disconnect();
    AlwaysBeNetworking = true;

    // The destination goes into the preferences because the scene loaded next is only the
    // in-between level. SceneLoaded thus fires first for that level, which it ignores, and again
    // for the destination.
    Prefs().SetString("LevelName", roomName);
    if (!bundleName.empty()) Prefs().SetString("BundleName", bundleName);
    Rooms().SetDispatchPaused(true);
    Service<SceneLoader>().Load(std::string(LoadLevelName));
    if (roomName != LobbyName) {
        player->ShowPlayerRoomProfile(m_NetworkRealmUsername, NetworkRealmRoomName, NetworkRealmProfile);
    }
}

void NetworkManager::SceneLoaded(const std::string& sceneName) {
    // The note of which room the wall belongs to is dropped with every new level, and is set again
    // only when RoomRoutine has really joined.
    m_wallsRoom.clear();
    if (!AlwaysBeNetworking) return Log("NetworkManager : Scene loaded but your not connected, ignoring");
    if (sceneName == LoadLevelName) {
        SetReady(false);
        return Log("LoadLevel - ignoring");
    }
    if (sceneName == StartScreenName) {
        // Disconnect has to come after SetReady, which reports the player online whatever its
        // argument; the other way round the start screen would show them as present.
        Log("NetworkManager : Scene loaded StartScreen - Disconnecting()");
        SetReady(false);
        return Disconnect();
    }
    // m_setup is also how Disconnected tells a failed journey from a lost room, so the routine
    // that enters a room must be kept there and not started loose.
    m_setup.Stop();
    m_setup = Run(RoomRoutine(NetworkRealmRoomName, m_NetworkRealm, m_NetworkRealmUsername));
}

Routine NetworkManager::RoomRoutine(std::string level, std::string realm, std::string userName) {
    const Ref<CWVR_Player> player = CWVR_Player::Instance();
    Log(fmt::format("GoToUsersRoomAsync() : {}_{} {}", level, realm, userName));
    player->SetCameraOverlayStatusText("Connecting");
    co_await ConnectToServerAsync();
    player->SetCameraOverlayStatusText("Initalizing");
    co_await LeaveRoomAsync();

    Log("CHECKING WE ARE CONNECTED");
    // ConnectToServerAsync and LeaveRoomAsync report no result and simply return when they run out
    // of time, so success has to be tested here before joining.
    if (!Rooms().IsConnectedAndReady()) {
        roomJoined = false;
        co_await FailAndGoOffline("The room server cannot be reached. You paint alone.");
        co_return;
    }

    player->SetCameraOverlayStatusText("Joining Room");
    // Level and realm together name the room: level "Alley" in realm "42" gives "Alley_42", so the
    // same level in two realms is two rooms. The lobby uses one fixed realm, which brings
    // everybody into the same one.
    const std::string serviceName =
        level == LobbyName ? fmt::format("{}_{}", LobbyName, PublicRealm) : fmt::format("{}_{}", level, m_NetworkRealm);
    Log(fmt::format("GoToUsersRoomAsync() : Joining room {}", serviceName));
    // Cleared before the request, since a reason left from an earlier attempt would end the loop
    // below in its first round.
    m_joinFailure.clear();
    const bool lobby = World::Current().ActiveSceneName() == LobbyName;
    Rooms().SetIdentity(CWVR_Platform_Base::UniqueID, CWVR_Platform_Base::Username);
    Rooms().JoinOrCreateRoom(serviceName, lobby ? MaxPlayersPerLobby : MaxPlayersPerRoom);
    // Each round lasts up to a second, but the inner loop breaks off as soon as the join succeeds,
    // fails or loses its connection, so the outcome is acted on at once. Rounds 0 to 19 wait; at
    // counter 20 the player is told and goes on alone.
    for (int counter = 0; !roomJoined; ++counter) {
        if (!m_joinFailure.empty() || counter >= PollsBeforeGivingUp || !Rooms().IsConnected()) {
            std::string why = m_joinFailure == "full" ? "This room is full. You paint alone."
                                                      : "The room could not be joined. You paint alone.";
            co_await FailAndGoOffline(std::move(why));
            co_return;
        }
        Log(fmt::format("Waiting to join room ..............  : {}", counter));
        Log(fmt::format("IsConnected : {} IsConnectedAndReady : {} InRoom : {} {}", Rooms().IsConnected(),
                        Rooms().IsConnectedAndReady(), Rooms().InRoom(), StateName(Rooms().State())));
        for (double until = GameTime() + 1; GameTime() < until;) {
            co_await NextFrame();
            if (roomJoined || !m_joinFailure.empty() || !Rooms().IsConnected()) break;
        }
    }
    Log("ROOM JOINED");
    m_wallsRoom = serviceName;
    co_await Seconds(0.5f);
    player->SetCameraOverlayStatusText("READY");
    roomJoined = false;
    co_await SpawnRoutine();
}

Routine NetworkManager::ConnectToServerAsync() {
    Log(fmt::format("ConnectToServerAsync() {}", StateName(Rooms().State())));
    // Stays set when this routine returns, whether or not it connected. SpawnRoutine clears it at
    // the end of a successful entry, and FailAndGoOffline after a failed one.
    IsConnecting = true;
    if (Rooms().IsConnectedAndReady()) {
        Log("Already connected to server");
        co_return;
    }
    Log(fmt::format("IsConnected : {} IsConnectedAndReady : {} : not connected yet", Rooms().IsConnected(),
                    Rooms().IsConnectedAndReady()));
    if (connectedToMaster) {
        Rooms().Reconnect();
    } else {
        Rooms().ConnectUsingSettings();
    }
    // The disconnected state counts as a refusal only from the second round on, which gives the
    // request just made time to change the state.
    for (int counter = 0; counter < PollsBeforeGivingUp; ++counter) {
        if (Rooms().IsConnectedAndReady() && connectedToMaster) {
            Log("Connected to the master server, ready to join");
            OnJoinedServer.Raise();
            co_return;
        }
        // A connect that has been turned down will not come good by waiting.
        if (counter > 0 && Rooms().State() == RoomService::ClientState::Disconnected) co_return;
        Log(fmt::format("Waiting to connect to master server........ : {} {}", counter, StateName(Rooms().State())));
        for (double until = GameTime() + 1; GameTime() < until && !connectedToMaster;) co_await NextFrame();
    }
}

// Waits until the service is both out of the room and past its leaving state, because a join sent
// in between would meet a half-finished departure. After about twenty rounds it returns anyway.
Routine NetworkManager::LeaveRoomAsync() {
    if (!Rooms().InRoom()) {
        Log("You are not in a room..");
        co_return;
    }
    Log("LeaveRoomAsync() : You are in a room, leaving room before we join.");
    Rooms().LeaveRoom();
    for (int counter = 0; counter < PollsBeforeGivingUp; ++counter) {
        if (!Rooms().InRoom() && Rooms().State() != RoomService::ClientState::Leaving) {
            Log("Room has now been left");
            co_return;
        }
        Log(fmt::format("Waiting to leave room ..............  : {}", counter));
        co_await Seconds(1);
    }
}

Routine NetworkManager::SpawnRoutine() {
    Log("Spawning network pawn");
    // Emptied first so that the loop below waits for the new avatar: a reference left from the
    // last room would end the wait immediately. Losing the room ends it too, as does the time
    // limit.
    Me = nullptr;
    Rooms().Instantiate("NetworkPlayer", AvatarBirthplace, Quat(1, 0, 0, 0));
    for (double until = GameTime() + PollsBeforeGivingUp; !Me; co_await NextFrame()) {
        if (!Rooms().InRoom() || GameTime() > until) {
            co_await FailAndGoOffline("The room could not be joined. You paint alone.");
            co_return;
        }
    }
    if (const Ref<Phone> phone = Phone::Instance()) phone->SetOnline(true);
    SetReady(true);
    co_await EndOfFrame();

    const Ref<CWVR_Player> player = CWVR_Player::Instance();
    player->SetCameraOverlayStatusText("");
    player->SetCameraSphereEnabled(false, false);
    player->LockPlayer(false, true);
    player->HidePlayerRoomProfile();
    Run(SyncGrabbables());
    // Voice is left and joined again a frame apart, so that a connection from an earlier room is
    // let go before the new one starts.
    if (VoiceConnector) VoiceConnector->Leave();
    co_await EndOfFrame();

    if (VoiceConnector) VoiceConnector->Join();
    HookEvents();
    const Ref<PaintableObject> surface = PaintableObject::Instance();
    const Ref<LoadingPaintSpinner> spinner = LoadingPaintSpinner::Instance();
    // A newcomer waits for the wall with the others, and like them not for ever. The lobby hands no wall over.
    const bool lobby = World::Current().ActiveSceneName() == LobbyName;
    if (surface && !surface->IgnoreLoadLastSaved && spinner && IsInGameWithPeople() && !lobby) {
        spinner->SetVisibility(true);
        // The hold is noted before the routine that watches it starts. A player who is not the
        // master still needs the wall from others; MasterSwitched reads that mark if the master
        // leaves meanwhile.
        m_paintSyncHeld = true;
        m_awaitingWall = !IsMasterClient();
        Run(HoldBehindPaintSync());
    }
    IsConnecting = false;
    OnConnectedFinishedEvent.Raise();
}

// Whatever went wrong on the way into a room, the player says so and is let go to play alone.
Routine NetworkManager::FailAndGoOffline(std::string why) {
    Log(fmt::format("Could not get into the room: {}", why));
    const Ref<CWVR_Player> player = CWVR_Player::Instance();
    // Disconnect also clears AlwaysBeNetworking, so later scene loads do not try to enter a room
    // again. The dispatch that LevelSetup paused has to be resumed here, since this journey ends
    // without a room.
    Disconnect();
    Rooms().SetDispatchPaused(false);
    IsConnecting = false;
    player->SetCameraOverlayStatusText(why);
    // The sphere and the lock stay until the notice has been shown for its full time; unlocking
    // comes last, when the player can see the level again.
    co_await Seconds(FailureNoticeSeconds);
    player->SetCameraOverlayStatusText("");
    player->SetCameraSphereEnabled(false, false);
    player->HidePlayerRoomProfile();
    player->Fade->FadeIn(FadeSeconds);
    player->LockPlayer(false, true);
}

void NetworkManager::StayWithTheWall() {
    Log("The wall could not go into the room, so the player stays here with it");
    AlwaysBeNetworking = false;
    // SetOffToRoom has already written the destination's realm, so the player's own is put back;
    // otherwise IsMyRoom would answer for a room they never reached.
    m_NetworkRealmUsername = CWVR_Platform_Base::Username;
    m_NetworkRealm = CWVR_Platform_Base::UniqueID;
    const Ref<CWVR_Player> player = CWVR_Player::Instance();
    player->SetCameraOverlayStatusText("");
    player->ShowPhoneNotice("PaintStaysHere");
    player->LockPlayer(false, true);
}

void NetworkManager::GoOfflineHere() {
    m_setup.Stop();
    m_setup = Run(LeaveTheRoomHere());
}

Routine NetworkManager::LeaveTheRoomHere() {
    const Ref<CWVR_Player> player = CWVR_Player::Instance();
    if (player) player->LockPlayer(true, false);
    // The paint is stored while the player is still in the room and locked, so no stroke can fall
    // between the storing and the departure.
    co_await StoreRoomPaintOnLeaving();
    Disconnect();
    if (player) {
        player->SetCameraOverlayStatusText("");
        player->LockPlayer(false, true);
    }
    // The lobby is not a place to be alone in, so the player is sent to the start screen by way of
    // the loading level. AlwaysBeNetworking is already false, and SceneLoaded therefore ignores
    // both loads.
    if (World::Current().ActiveSceneName() == LobbyName) {
        Prefs().SetString("LevelName", std::string(StartScreenName));
        Service<SceneLoader>().Load(std::string(LoadLevelName));
    }
}

// Clears the flags and reports the player offline even when there is no connection. The player's
// own networked objects are destroyed first, while the room can still be told about it.
void NetworkManager::Disconnect() {
    connectedToMaster = false;
    AlwaysBeNetworking = false;
    if (const Ref<OnlinePlayers> presence = OnlinePlayers::Instance()) presence->SetOnline(false);
    RoomService& rooms = Rooms();
    if (rooms.IsConnected()) {
        if (rooms.InRoom()) {
            Log("DESTROY ALL NETWORK HUMANS???");
            rooms.DestroyMine();
        }
        Log("Disconnect() : Disconnecting from server");
        rooms.Disconnect();
    } else {
        Log("Disconnect() : Already disconnected");
    }
}

void NetworkManager::LeaveRoom() {
    if (!Rooms().InRoom()) return Log("LeaveRoom - No need to leave your not in a room");
    // The realm falls back to the player's own, while the connection to the server stays open.
    m_NetworkRealm = CWVR_Platform_Base::UniqueID;
    Rooms().LeaveRoom();
}

void NetworkManager::Disconnected(std::string_view cause) {
    Log(fmt::format("Disconnected {}", cause));
    UnhookEvents();
    if (const Ref<LoadingPaintSpinner> spinner = LoadingPaintSpinner::Instance()) spinner->SetVisibility(false);
    Me = nullptr;
    if (const Ref<Phone> phone = Phone::Instance()) phone->SetOnline(false);
    // The exchange clears the hold before releasing it, so a second disconnect does not release it
    // again.
    if (std::exchange(m_paintSyncHeld, false)) ReleasePaintSync();
    // A change of level disconnects on its way to the next room, which must stay the one it is going to.
    if (cause == RoomService::LeftOnPurpose) return;
    // On the way into a room a failure says so on the sphere; in the room the player must not paint on in a dead one.
    const bool wasInRoom = AlwaysBeNetworking && !m_setup.IsRunning();
    // Cleared only after wasInRoom has read it. A connection lost while painting finds m_setup
    // finished and leads to going on alone here; one lost during the join finds it running, and
    // RoomRoutine shows the failure itself.
    AlwaysBeNetworking = false;
    m_NetworkRealmUsername = CWVR_Platform_Base::Username;
    m_NetworkRealm = CWVR_Platform_Base::UniqueID;
    if (wasInRoom) GoOfflineWhereTheyStand();
}

// As when the internet goes: the player stays where they are and paints alone, but the lobby is nowhere to be alone.
void NetworkManager::GoOfflineWhereTheyStand() {
    Log("The room's server has gone: going on alone");
    if (const Ref<OnlinePlayers> presence = OnlinePlayers::Instance()) presence->SetOnline(false);
    const std::string scene = World::Current().ActiveSceneName();
    if (scene == LobbyName) return LoadLevel::Begin(StartScreenName);
    if (const Ref<CWVR_Player> player = CWVR_Player::Instance(); player && scene != StartScreenName) {
        player->ShowPhoneNotice("RoomLost");
    }
}

// The avatar is entered in two maps: by view id, which is what userID holds here, and by actor
// number. The first entry for a key stays, so a repeated call changes nothing.
void NetworkManager::AddNetworkPlayer(int32_t actor, int userID, NetworkDummyCommander& networkDummy) {
    if (!NetworkPlayers.contains(userID)) {
        Log(fmt::format("Adding Network Player : {}", userID));
        NetworkPlayers[userID] = &networkDummy;
    }
    if (!NetworkLookupPlayers.contains(actor)) NetworkLookupPlayers[actor] = &networkDummy;
}

void NetworkManager::RemoveNetworkPlayer(int userID, int32_t actor) {
    // The view entry goes in any case, but the actor's entry only if it is empty or belongs to
    // this very copy. If actor 3 is listed with view 3002, removing view 3001 leaves that entry
    // alone.
    if (NetworkPlayers.erase(userID)) Log(fmt::format("Removing Network Player : {}", userID));
    // A copy that goes without its player having left, as on a change of level, takes its entry along.
    if (const auto found = NetworkLookupPlayers.find(actor);
        found != NetworkLookupPlayers.end() && (!found->second || found->second->ViewID() == userID)) {
        NetworkLookupPlayers.erase(found);
    }
}

// Searches the avatars for the platform id and returns 0 when none has it, so callers must treat 0
// as nobody. An avatar whose details have not arrived is not found.
int32_t NetworkManager::GetPlayerByUserId(std::string_view userID) const {
    for (const auto& [actor, avatar] : NetworkLookupPlayers) {
        if (avatar && avatar->PlayerUserID == userID) return actor;
    }
    return 0;
}

bool NetworkManager::IsNetworkPlayerOnline(std::string_view userID) const {
    return std::ranges::any_of(NetworkPlayers,
                               [&](const auto& entry) { return entry.second && entry.second->PlayerUserID == userID; });
}

NetworkDummyCommander* NetworkManager::FindAvatar(int viewId) const {
    const auto found = NetworkPlayers.find(viewId);
    return found == NetworkPlayers.end() ? nullptr : found->second.Get();
}

void NetworkManager::PlayerLeftRoom(const RoomPlayer& player) {
    // Raised before the entry is erased, so listeners can still look up the avatar of the player
    // who left.
    OnPlayerLeft.Raise(player);
    const auto found = NetworkLookupPlayers.find(player.ActorNumber);
    if (found == NetworkLookupPlayers.end()) return;
    // Read before the erase, which drops the reference. It is 0 if the avatar went first. Only the
    // master then settles the departure, so that it is handled once for the room.
    const int viewId = found->second ? found->second->ViewID() : 0;
    NetworkLookupPlayers.erase(found);
    if (IsMasterClient()) DepartureDuringSync(viewId);
}

void NetworkManager::MasterSwitched(const RoomPlayer& master) {
    Log(fmt::format("The master is now {}", master.NickName));
    // Whoever inherits a wait that nobody will finish ends it; a newcomer fetches what was stored of the wall first.
    if (!master.IsLocal || !m_paintSyncHeld || !m_PendingDownloadUserList.empty()) return;
    const Ref<PaintManager> paint = PaintManager::Instance();
    // The mark is cleared whichever way this goes. A newcomer who becomes master fetches the
    // stored wall; a master who had the wall already, or lacks the means to fetch it, tells
    // everyone to go on.
    if (std::exchange(m_awaitingWall, false) && paint && Me) {
        paint->Run(paint->DownloadPaintFromCloudPersistent(Me->ViewID(), 0));
    } else {
        SendEveryoneReady();
    }
}

void NetworkManager::OverrideNetworkPlayerCanPosition(int viewID, Vec3 handPos, Quat handRot) const {
    NetworkDummyCommander* avatar = FindAvatar(viewID);
    if (!avatar) return Log(fmt::format("Player not found with id {}", viewID));
    avatar->OverrideCanTransform(handPos, handRot);
}

}  // namespace cw
