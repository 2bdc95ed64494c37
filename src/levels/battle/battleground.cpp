/*
 * Runs a two-player paint battle that every client of a room works out for itself from two kinds
 * of message. A participant's claim, name and time left travel in its stream, and OnUpdate turns
 * those into slot holders. Panel changes, the picked length, the start and the master's clock
 * travel as calls through Send and reach the battle in OnRemoteCall. A session passes from the
 * get-ready count to the battle to the cooldown, tracked by m_gettingReady, challangeIsRunning and
 * inCooldown; challangeIsRunning stays set through the cooldown until ResetAfterSession clears it.
 */
#include "levels/battle/battleground.h"

#include "artwork/storage/storage.h"
#include "levels/battle/clock_timer.h"
#include "multiplayer/network_manager.h"
#include "online/backend/platform_identity.h"
#include "paint/surface/paintable_object.h"
#include "platform/headset/headset.h"
#include "platform/physics/collider.h"
#include "platform/rooms/room_service.h"
#include "platform/scene/type_info.h"
#include "platform/ui/image.h"
#include "platform/ui/text.h"
#include "platform/ui/tween.h"
#include "player/rig/player.h"

namespace cw {
namespace {

using State = Battleground::PlayerState;

RoomService& Rooms() {
    return Service<RoomService>();
}

void SetShown(const Ref<Object>& object, bool shown) {
    if (object) object->SetActive(shown);
}

void SetMode(CWVR_Player::Mode mode) {
    if (const Ref<CWVR_Player> player = CWVR_Player::Instance()) player->SetMode(mode);
}

}  // namespace

REGISTER_COMPONENT(Battleground);
REGISTER_COMPONENT(BattlegroundPlayer);
REGISTER_COMPONENT(BattlegroundTrigger);

void Battleground::Describe(TypeInfo<Battleground>& type) {
    type.Field("PlayerOneName", &Battleground::PlayerOneName)
        .Field("PlayerTwoName", &Battleground::PlayerTwoName)
        .Field("PlayerOneProfile", &Battleground::PlayerOneProfile)
        .Field("PlayerTwoProfile", &Battleground::PlayerTwoProfile)
        .Field("PlayerOneTrigger", &Battleground::PlayerOneTrigger)
        .Field("PlayerTwoTrigger", &Battleground::PlayerTwoTrigger)
        .Field("SelectGameTimePanel", &Battleground::SelectGameTimePanel)
        .Field("YesNoPanel", &Battleground::YesNoPanel)
        .Field("FinishedStats", &Battleground::FinishedStats)
        .Field("WaitingHint", &Battleground::WaitingHint)
        .Field("GetReadyTimer", &Battleground::GetReadyTimer)
        .Field("GameTimers", &Battleground::GameTimers)
        .Field("CoolDownTime", &Battleground::CoolDownTime)
        .Operation("PlayerOneEnteredTrigger", &Battleground::PlayerOneEnteredTrigger)
        .Operation("PlayerTwoEnteredTrigger", &Battleground::PlayerTwoEnteredTrigger)
        .Operation("PlayerOneLeftTrigger", &Battleground::PlayerOneLeftTrigger)
        .Operation("PlayerTwoLeftTrigger", &Battleground::PlayerTwoLeftTrigger)
        .Operation("SetSessionTimer", &Battleground::SetSessionTimer)
        .Operation("GoBackToTimeSelect", &Battleground::GoBackToTimeSelect)
        .Operation("StartBomb", &Battleground::StartBomb);
}

void Battleground::OnStart() {
    Run(ComeAlive());
}

// Sets the level up once the things it leans on exist, waiting for the rig first and then for the
// network manager. The handler is added before the room is checked at the end, so a join that
// happens in between is not lost.
Routine Battleground::ComeAlive() {
    // The rig finds its hands a little after it wakes.
    co_await Until([] {
        const Ref<CWVR_Player> player = CWVR_Player::Instance();
        return player && player->m_LeftHand && player->m_RightHand;
    });
    co_await Until([] { return !!NetworkManager::Instance(); });
    const Ref<NetworkManager> network = NetworkManager::Instance();
    network->OnJoinedRoomEvent.Add(this, &Battleground::JoinedRoom);
    if (const Ref<PaintableObject> surface = PaintableObject::Instance()) {
        // Inactive walls are collected too, so that the indices 0 and 1 used by SetWalls do not
        // depend on which walls happen to be active at this moment.
        for (MeshCollider* wall : surface->Owner().GetAllInChildren<MeshCollider>(Inactive::Include)) {
            playerPaintColliders.emplace_back(wall);
        }
    }
    SetMode(CWVR_Player::Mode::MOLTEN_PANES);
    SetShown(SelectGameTimePanel, false);
    SetShown(YesNoPanel, false);
    if (GetReadyTimer) GetReadyTimer->Owner().SetActive(false);
    // The level may have been entered through its room, which was joined before this came alive.
    if (Rooms().InRoom() && !network->IsConnecting) JoinedRoom();
}

void Battleground::JoinedRoom() {
    if (const Ref<NetworkManager> network = NetworkManager::Instance()) network->OnJoinedRoomEvent.Remove(this);
    // Both the event and the direct call in ComeAlive can lead here; the flag lets just the first
    // of them create this client's participant.
    if (std::exchange(m_joinedRoom, true)) return;
    Rooms().Instantiate("BattlegroundPlayer", Vec3(0), Quat(1, 0, 0, 0));
}

// Undoes what the level did to the player: NONE matches neither slot in UpdateSlot, so the claim
// lapses, and the rig leaves the mode that ComeAlive gave it.
void Battleground::OnDestroy() {
    if (const Ref<NetworkManager> network = NetworkManager::Instance()) network->OnJoinedRoomEvent.Remove(this);
    if (MyPlayer) MyPlayer->PlayerState = State::NONE;
    SetMode(CWVR_Player::Mode::SPRAYING);
}

// Adds a participant once, however often it is offered. Only this client's own gets its name,
// picture and state here; the fields of the others are filled by their owners' streams in
// OnReadState.
void Battleground::RegisterPlayer(BattlegroundPlayer& player) {
    if (std::ranges::find(m_RegisteredPlayers, Ref<BattlegroundPlayer>(&player)) != m_RegisteredPlayers.end()) return;
    LogInfo("Register battleground player {}", player.Username);
    m_RegisteredPlayers.emplace_back(&player);
    if (player.IsMine()) {
        MyPlayer = &player;
        player.PlayerState = State::SPECTATOR;
        player.Username = CWVR_Platform_Base::Username;
        player.ProfileUrl = CWVR_Platform_Base::ProfileImageUrl;
    }
}

// Leaves BattlePlayerOne and BattlePlayerTwo alone: the next UpdateSlot finds no registered
// claimant and empties the slot together with its name and picture.
void Battleground::UnregisterPlayer(BattlegroundPlayer& player) {
    const auto found = std::ranges::find(m_RegisteredPlayers, Ref<BattlegroundPlayer>(&player));
    if (found == m_RegisteredPlayers.end()) return;
    LogInfo("Unregister battleground player {}", player.Username);
    m_RegisteredPlayers.erase(found);
}

// Switches the first two walls' colliders on this client alone. With fewer than two walls
// collected, neither is touched.
void Battleground::SetWalls(bool wall0, bool wall1) {
    if (playerPaintColliders.size() < 2) return;
    if (playerPaintColliders[0]) playerPaintColliders[0]->SetEnabled(wall0);
    if (playerPaintColliders[1]) playerPaintColliders[1]->SetEnabled(wall1);
}

bool Battleground::WallEnabled(size_t index) const {
    return index < playerPaintColliders.size() && playerPaintColliders[index] &&
           playerPaintColliders[index]->IsEnabled();
}

// Claims the slot by changing the local participant's state only; other clients see it when the
// stream arrives. In slot one wall 1 is enabled and wall 0 is not, and slot two has it the other
// way round.
void Battleground::PlayerOneEnteredTrigger() {
    if (!MyPlayer) return;
    MyPlayer->PlayerState = State::PLAYER_ONE;
    SetWalls(false, true);
}

void Battleground::PlayerTwoEnteredTrigger() {
    if (!MyPlayer) return;
    MyPlayer->PlayerState = State::PLAYER_TWO;
    SetWalls(true, false);
}

void Battleground::LeftTrigger() {
    // The slot volumes hide for the get-ready count, which is no leaving.
    if (!MyPlayer || challangeIsRunning || m_gettingReady) return;
    MyPlayer->PlayerState = State::SPECTATOR;
    SetWalls(false, false);
}

// Takes the length in minutes and keeps it in seconds, so 3 becomes 180. The second call then
// swaps the length panel for the yes/no panel.
void Battleground::SetSessionTimer(float minutes) {
    if (!MyPlayer) return;
    m_SessionTime = minutes * 60;
    // Ahead of the panel's change, so that the other slot player's "Go!" starts the same length as this one's.
    MyPlayer->Send("SetSessionLength", {m_SessionTime});
    MyPlayer->Send("SetUIVisibility", {false, true});
}

void Battleground::GoBackToTimeSelect() {
    if (MyPlayer) MyPlayer->Send("SetUIVisibility", {true, false});
}

void Battleground::StartBomb() {
    // A client on which no length was picked has nothing to start: a battle of no time would only wipe the walls.
    if (!MyPlayer || !BattlePlayerOne || !BattlePlayerTwo || m_SessionTime <= 0) return;
    // Clients that join later look for this flag on either slot player, so one streamed copy of it
    // is enough to tell them that a session runs.
    BattlePlayerOne->IsBattleActive = true;
    BattlePlayerTwo->IsBattleActive = true;
    // The length goes along with the start, so each receiver sets its clocks from this value even
    // if it missed the earlier pick.
    MyPlayer->Send("SetSessionTime", {m_SessionTime});
}

void Battleground::SetUIVisibility(bool showTimeSelect, bool showYesNo) {
    SetShown(SelectGameTimePanel, showTimeSelect);
    SetShown(YesNoPanel, showYesNo);
}

// A pick that arrives during the count or the battle is dropped, because m_SessionTime is by then
// what the clocks and the end of the session are measured against.
void Battleground::SetChosenLength(float sessionTime) {
    if (sessionTime <= 0 || challangeIsRunning || m_gettingReady) return;
    m_SessionTime = sessionTime;
    LogInfo("The battle will last {} s", sessionTime);
}

void Battleground::SetSessionTime(float sessionTime) {
    // The start call may come after the presser's stream has already said that a session runs.
    if (sessionTime <= 0 || inCooldown || m_gettingReady || (challangeIsRunning && !m_followingStreams)) return;
    m_SessionTime = sessionTime;
    // Both flags go back, so that a client which had begun to follow the streams now goes through
    // the same count as the others and is no longer ended by FollowSessionFromStreams.
    challangeIsRunning = false;
    m_followingStreams = false;
    Run(StartBombingChallange());
}

// Holds the walls shut for GetReadySeconds, then starts the clocks. m_gettingReady must be set
// before the slot volumes are hidden, or LeftTrigger would take the hiding for a player walking
// out and make a spectator of him.
Routine Battleground::StartBombingChallange() {
    m_gettingReady = true;
    SetUIVisibility(false, false);
    // The routine runs on each client that accepts the start, but just the one whose room it is
    // asks the storage for a new piece.
    if (const Ref<NetworkManager> network = NetworkManager::Instance(); network && network->IsMyRoom()) {
        if (const Ref<CWVR_IO> storage = CWVR_IO::Instance()) storage->Run(storage->NewAsync(true));
    }
    if (GetReadyTimer) {
        GetReadyTimer->Owner().SetActive(true);
        GetReadyTimer->SessionDurationSeconds = GetReadySeconds;
        GetReadyTimer->StartTimer();
    }
    SetShown(PlayerOneTrigger, false);
    SetShown(PlayerTwoTrigger, false);
    // Each client remembers its own pair, as it depends on the slot: player one has false and true
    // here, loses both for the count, and gets false and true back.
    const bool wall0 = WallEnabled(0), wall1 = WallEnabled(1);
    SetWalls(false, false);
    co_await Seconds(GetReadySeconds);
    SetWalls(wall0, wall1);
    StartSessionClocks(!Rooms().IsMasterClient());
    // The two flags change over with no wait between them, so no frame sees the client as neither
    // getting ready nor in a session.
    challangeIsRunning = true;
    m_gettingReady = false;
    if (GetReadyTimer) GetReadyTimer->Owner().SetActive(false);
}

// Starts the wall clocks with the session's length. On the master they count by themselves;
// elsewhere ManualOverride stops that and SetCurrentTime drives them.
void Battleground::StartSessionClocks(bool followMaster) {
    for (const Ref<ClockTimer>& clock : GameTimers) {
        if (!clock) continue;
        clock->ManualOverride = followMaster;
        clock->SessionDurationSeconds = m_SessionTime;
        clock->StartTimer();
        // StartTimer leaves the text at 00:00, and a following clock would keep it until the
        // master's next call. Showing zero elapsed seconds puts the full length up at once, 03:00
        // for 180 s.
        if (followMaster) clock->UpdateTime(0);
    }
}

// Finds the master's participant by its actor number. The result is -1 as well when that
// participant is not registered here, so a negative value alone does not prove that a session has
// ended.
float Battleground::MasterTimeRemaining() const {
    for (const Ref<BattlegroundPlayer>& player : m_RegisteredPlayers) {
        if (player && player->OwnerActor() == Rooms().MasterActor()) return player->TimeRemaining;
    }
    return -1;
}

// Takes the elapsed seconds from the master's call, moves the following clocks and starts the
// cooldown once the length is used up.
void Battleground::SetCurrentTime(float time) {
    // A client that joined during the session knows its length only from the master's stream.
    if (m_SessionTime <= 0) {
        const float left = MasterTimeRemaining();
        if (left <= 0) return;
        // Elapsed plus left gives the whole: 50 s gone and 130 s left make 180 s. If the stream
        // shows nothing left, the call is dropped, which also keeps a late one from reviving a
        // session after ResetAfterSession has set the length to 0.
        m_SessionTime = time + left;
        StartSessionClocks(true);
    }
    if (m_SessionTime - time <= 0) {
        // The master's calls can go on past the end, at 180.1 s and 180.2 s of 180 for instance.
        // The flag is set before the routine runs, so that only the first of them starts a
        // cooldown.
        if (!inCooldown) {
            inCooldown = true;
            Run(StartCooldown());
        }
        return;
    }
    for (const Ref<ClockTimer>& clock : GameTimers) {
        // The master's clocks have no override and have already counted this time in their own
        // update.
        if (clock && clock->ManualOverride) clock->UpdateTime(time);
    }
}

// Closes the walls, shows the results and lets the clocks count CoolDownTime down. Each client's
// clocks run by themselves here, since the master sends no time during a cooldown.
Routine Battleground::StartCooldown() {
    SetWalls(false, false);
    for (const Ref<ClockTimer>& clock : GameTimers) {
        if (!clock) continue;
        clock->StopTimer(true);
        clock->ResetTimer();
        clock->ManualOverride = false;
        clock->SessionDurationSeconds = CoolDownTime;
        clock->StartTimer();
    }
    SetShown(FinishedStats, true);
    co_await Seconds(CoolDownTime);
    ResetAfterSession();
}

// Opens the battle for the next pair, after a cooldown or straight away when a followed session
// loses its players. The local player is a spectator again before the volumes return, so a new
// claim made through them comes after this and is not overwritten.
void Battleground::ResetAfterSession() {
    challangeIsRunning = false;
    m_followingStreams = false;
    m_SessionTime = 0;
    SetShown(FinishedStats, false);
    SetShown(SelectGameTimePanel, false);
    SetWalls(true, true);
    if (MyPlayer) {
        MyPlayer->PlayerState = State::SPECTATOR;
        MyPlayer->IsBattleActive = false;
        MyPlayer->TimeRemaining = -1;
    }
    SetShown(PlayerOneTrigger, true);
    SetShown(PlayerTwoTrigger, true);
    inCooldown = false;
    // Cleared so that OnUpdate sees a change, and offers the length panel again, if both slots
    // turn out to be held.
    areWeReady = false;
}

// A client that joins while a session runs learns of it from the slot players' streams, and lets it go the same way
// when they show it over; it never sits in a session that nobody is playing.
void Battleground::FollowSessionFromStreams() {
    if (m_gettingReady) return;
    const bool active =
        (BattlePlayerOne && BattlePlayerOne->IsBattleActive) || (BattlePlayerTwo && BattlePlayerTwo->IsBattleActive);
    // Only a client that did not take part in the start gets in here, as the start routine sets
    // challangeIsRunning itself. The length is still unknown at this point and is worked out in
    // SetCurrentTime.
    if (!challangeIsRunning && areWeReady && active && !inCooldown) {
        challangeIsRunning = true;
        m_followingStreams = true;
        SetShown(SelectGameTimePanel, false);
        SetShown(PlayerOneTrigger, false);
        SetShown(PlayerTwoTrigger, false);
    } else if (m_followingStreams && !inCooldown) {
        // The master's stream says that the session is over the moment it is, ten seconds before the slot players let
        // their rings go: a spectator whose own reckoning of the length came out a little long still sees the end.
        const bool masterDone = m_SessionTime > 0 && MasterTimeRemaining() < 0;
        // With both still in their rings, the players' streams end the session only once their cooldown is over.
        if (!masterDone && !areWeReady) return ResetAfterSession();
        if (!masterDone && active) return;
        inCooldown = true;
        Run(StartCooldown());
    }
}

// Checks the slots, follows the session and, on the master, hands out the time, once a frame. The
// holders read here are those UpdateSlot left in the previous frame, so a new pair brings up the
// panel one frame later.
void Battleground::OnUpdate() {
    const bool ready = BattlePlayerOne && BattlePlayerTwo;
    // The panels are touched only when readiness changes. Doing it each frame would overwrite what
    // the SetUIVisibility calls have shown or hidden.
    if (ready != areWeReady) {
        areWeReady = ready;
        SetShown(SelectGameTimePanel, ready && !challangeIsRunning);
        if (!ready) SetShown(YesNoPanel, false);
    }
    FollowSessionFromStreams();
    SetShown(WaitingHint, !m_gettingReady && !challangeIsRunning && !inCooldown);
    UpdateSlot(State::PLAYER_ONE, BattlePlayerOne, PlayerOneTrigger, PlayerOneName, PlayerOneProfile);
    UpdateSlot(State::PLAYER_TWO, BattlePlayerTwo, PlayerTwoTrigger, PlayerTwoName, PlayerTwoProfile);

    // The second game clock is the one that the whole room is timed by, so a level with fewer than
    // two sends no time.
    if (Rooms().IsMasterClient() && MyPlayer && GameTimers.size() >= 2 && GameTimers[1]) {
        const bool running = challangeIsRunning && !inCooldown && m_SessionTime > 0;
        const float elapsed = GameTimers[1]->CurrentTime();
        // While a session runs the value stops at 0, even at 180.1 s of 180, because anything
        // below 0 tells the other clients that there is no session.
        MyPlayer->TimeRemaining = running ? std::max(0.0f, m_SessionTime - elapsed) : -1;
        if (running) MyPlayer->Send("UpdateGameTime", {elapsed});
    }
    DeveloperKeys();
}

// Space goes through StartBomb, so it too needs both slots held; its length reaches the others
// with the start call.
void Battleground::DeveloperKeys() {
    const Headset& headset = Service<Headset>();
    const Ref<CWVR_Player> player = CWVR_Player::Instance();
    if (headset.Keyboard(Key::Up).pressed && player && PlayerTwoTrigger) {
        player->Owner().SetPosition(PlayerTwoTrigger->Position());
    }
    if (headset.Keyboard(Key::Space).pressed) {
        m_SessionTime = DeveloperSessionSeconds;
        StartBomb();
    }
    if (headset.Keyboard(Key::Down).pressed && player && PlayerOneTrigger) {
        player->Owner().SetPosition(PlayerOneTrigger->Position());
    }
}

// Compares who claims the slot now with who held it before, and changes names, pictures and the
// volume only on a difference. The holder is passed by reference, so this is where BattlePlayerOne
// and BattlePlayerTwo change. Of two claimants, the one registered first is taken.
void Battleground::UpdateSlot(PlayerState state, Ref<BattlegroundPlayer>& holder, const Ref<Object>& trigger,
                              const std::vector<Ref<UIText>>& names, const std::vector<Ref<UIImage>>& pictures) {
    Ref<BattlegroundPlayer> candidate;
    for (const Ref<BattlegroundPlayer>& player : m_RegisteredPlayers) {
        if (player && player->PlayerState == state) {
            candidate = player;
            break;
        }
    }
    if (candidate && candidate != holder) {
        holder = candidate;
        // A slot taken by somebody else closes. The local player's own volume stays, because going
        // out of it is what calls LeftTrigger.
        if (candidate != MyPlayer) SetShown(trigger, false);
        for (const Ref<UIText>& name : names) {
            if (name) name->SetText(candidate->Username);
        }
        for (const Ref<UIImage>& picture : pictures) {
            if (!picture) continue;
            // The picture arrives whenever its download is done; the fade from transparent does
            // not wait for it.
            Run(LoadProfilePic(candidate->ProfileUrl, picture));
            picture->SetColor(Color::From({1, 1, 1, 0}));
            TweenColor(*picture, Color::White, {.seconds = 0.5f});
            TweenScale(picture->Owner(), Vec3(1.5f), {.seconds = 0.5f, .delay = 0.2f});
        }
    } else if (!candidate && holder) {
        for (const Ref<UIText>& name : names) {
            if (name) name->SetTerm(AwaitingPlayer);
        }
        for (const Ref<UIImage>& picture : pictures) {
            if (!picture) continue;
            TweenColor(*picture, Color::From({1, 1, 1, 0}), {.seconds = 0.5f});
            TweenScale(picture->Owner(), Vec3(0), {.seconds = 0.5f, .delay = 0.2f});
        }
        // Emptied so that this branch runs once for each departure and not again every frame.
        holder = nullptr;
        // During a session the volume stays hidden even if a player drops out; ResetAfterSession
        // brings it back.
        if (!challangeIsRunning) SetShown(trigger, true);
    }
}

// The address and the image are taken by value because the routine goes on after its caller has
// returned. The image is checked again after the download, as it may be gone by then.
Routine Battleground::LoadProfilePic(std::string url, Ref<UIImage> image) {
    const Ref<CWVR_IO> storage = CWVR_IO::Instance();
    if (!storage || url.empty()) co_return;
    const Asset<Texture> picture = co_await storage->GetOnlineTexture(std::move(url));
    if (picture && image) image->SetTexture(picture);
}

void BattlegroundPlayer::Describe(TypeInfo<BattlegroundPlayer>&) {}

bool BattlegroundPlayer::IsMine() const {
    const NetworkView* view = Owner().Get<NetworkView>();
    return view && view->IsMine();
}

int32_t BattlegroundPlayer::OwnerActor() const {
    const NetworkView* view = Owner().Get<NetworkView>();
    return view ? view->OwnerActor() : 0;
}

// Sends through this participant's own view, and a participant without one sends nothing.
// OnRemoteCall drops a call whose sender does not own the participant, so the battle speaks
// through MyPlayer.
void BattlegroundPlayer::Send(std::string_view method, rooms::Values values) const {
    if (const NetworkView* view = Owner().Get<NetworkView>()) view->Call(method, rooms::Target::All, std::move(values));
}

void BattlegroundPlayer::OnWake() {
    Run(Register());
}

// A participant may wake before the level's battle exists, so it waits for it instead of
// registering at once.
Routine BattlegroundPlayer::Register() {
    co_await Until([] { return !!Battleground::Instance(); });
    Battleground::Instance()->RegisterPlayer(*this);
}

void BattlegroundPlayer::OnDestroy() {
    if (const Ref<Battleground> battle = Battleground::Instance()) battle->UnregisterPlayer(*this);
}

// OnReadState takes the fields in exactly this order and with these types; a field added, dropped
// or moved here must change there as well.
void BattlegroundPlayer::OnWriteState(StateWriter& out) {
    out.PutInt(ID);
    out.PutText(ProfileUrl);
    out.PutText(Username);
    out.PutInt(int32_t(PlayerState));
    out.PutBool(IsBattleActive);
    out.Put(TimeRemaining);
}

void BattlegroundPlayer::OnReadState(StateReader& in) {
    ID = in.GetInt();
    ProfileUrl = in.GetText();
    Username = in.GetText();
    const int32_t state = in.GetInt();
    // The number comes from another client, so it is checked before the cast: 0 to 3 are states,
    // and a 7 would become NONE, which claims no slot.
    PlayerState = state >= 0 && state <= int32_t(Battleground::PlayerState::SPECTATOR)
                      ? Battleground::PlayerState(state)
                      : Battleground::PlayerState::NONE;
    IsBattleActive = in.GetBool();
    TimeRemaining = in.GetFloat();
}

void BattlegroundPlayer::OnRemoteCall(const RemoteCall& call) {
    const Ref<Battleground> battle = Battleground::Instance();
    // Every client speaks only through its own participant, and the clock only the master gives.
    if (!battle || call.sender != OwnerActor()) return;
    // Reads an argument only if it is there with exactly the expected type. An integer sent where
    // a float is due gives the fallback of 0, which SetSessionTime and SetChosenLength both
    // ignore.
    const auto arg = [&]<class T>(size_t index, T fallback) {
        const T* value = index < call.values.size() ? std::get_if<T>(&call.values[index]) : nullptr;
        return value ? *value : fallback;
    };
    if (call.method == "SetUIVisibility" && call.values.size() == 2) {
        battle->SetUIVisibility(arg(0, false), arg(1, false));
    } else if (call.method == "SetSessionLength" && call.values.size() == 1) {
        battle->SetChosenLength(arg(0, 0.0f));
    } else if (call.method == "SetSessionTime" && call.values.size() == 1) {
        battle->SetSessionTime(arg(0, 0.0f));
    } else if (call.method == "UpdateGameTime" && call.values.size() == 1 && call.sender == Rooms().MasterActor()) {
        battle->SetCurrentTime(arg(0, 0.0f));
    }
}

void BattlegroundTrigger::Describe(TypeInfo<BattlegroundTrigger>& type) {
    type.Field("ColliderSearchString", &BattlegroundTrigger::ColliderSearchString)
        .Field("OnEnter", &BattlegroundTrigger::OnEnter)
        .Field("OnExit", &BattlegroundTrigger::OnExit);
}

// Part of the name is enough: with the default search string, "HeadCollider_L" matches as well.
// Other colliders that pass through the volume raise nothing.
void BattlegroundTrigger::OnTriggerEnter(Collider& other) {
    if (other.Owner().Name().find(ColliderSearchString) != std::string::npos) OnEnter.Raise();
}

void BattlegroundTrigger::OnTriggerExit(Collider& other) {
    if (other.Owner().Name().find(ColliderSearchString) != std::string::npos) OnExit.Raise();
}

}  // namespace cw
