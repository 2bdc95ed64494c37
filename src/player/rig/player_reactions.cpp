// What the rig does of its own accord: on arriving in a level, when the machine reports something, and every frame.

#include "levels/music.h"
#include "levels/radio_player.h"
#include "multiplayer/network_dummy_commander.h"
#include "multiplayer/network_manager.h"
#include "online/backend/platform_identity.h"
#include "paint/surface/paintable_object.h"
#include "platform/render/camera.h"
#include "platform/render/screen_fade.h"
#include "player/feedback/audio_helper.h"
#include "player/feedback/haptic_helper.h"
#include "player/flow/load_level.h"
#include "player/grab/grabber.h"
#include "player/input/controller.h"
#include "player/menus/ui_menu.h"
#include "player/phone/phone.h"
#include "player/rig/player.h"

namespace cw {
namespace {

constexpr float ArrivalFadeSeconds = 1;
constexpr float MusicFadeSeconds = 5;
// Height in metres above the rig's origin to which BeginCrouch brings the eyes.
constexpr float CrouchedEyeHeight = 0.6f;
constexpr float NoNetworkReminderSeconds = 1.5f;
const Vec3 OutOfSight{0, 0, -1000};

void ReportLowMemory() {
    LogInfo("**********************************");
    LogInfo("** LOW MEMORY DETECTED ");
    LogInfo("**********************************");
    World::Current().Assets().ReleaseUnused();
}

}  // namespace

void CWVR_Player::ListenToTheMachine() {
    World::Current().OnLowMemory.Add(this, ReportLowMemory);
    Headset& headset = Service<Headset>();
    headset.OnTrackingLost.Add(this, [] { LogInfo("TRACKING LOST"); });
    headset.OnTrackingAcquired.Add(this, [] { LogInfo("TRACKING ACQUIRED"); });
    headset.OnFocusAcquired.Add(this, &CWVR_Player::OnFocusAcquired);
    headset.OnFocusLost.Add(this, &CWVR_Player::OnFocusLost);
    // Ahead of every update, so that no tool ever works from the hand's pose of the frame before.
    headset.OnTracked.Add(this, &CWVR_Player::FollowTrackers);
    // Without a platform object the rig hears nothing of the connection coming or going.
    if (const auto platform = CWVR_Platform_Base::Instance()) {
        platform->OnInternetDisconnected.Add(this, &CWVR_Player::OnInternetLost);
        platform->OnNetworkConnected.Add(this, [this] {
            CWVR_Platform_Base::IsConnectedToInternet = true;
            // Once the network is back, the next level has no loss left to report.
            networkWasDisconnected = false;
        });
    }
}

// Runs for each scene that GameComponents announces. The rig is moved first, then held locked
// until the level's paintable surface is ready; only then does the view fade in and, outside
// network play, the player get control.
Routine CWVR_Player::Arrive(std::string sceneName) {
    MoveToSpawnPoint();
    co_await EndOfFrame();
    LogInfo("CWVR_Player : SCENE CHANGED");
    LogInfo("{}", sceneName);
    if (PaintableObject::Instance()) {
        LockPlayer(true, true);
        // The second condition ends the wait if the surface goes away before it is ready; without
        // it the player would stay locked.
        co_await Until([] { return PaintableObject::IsReady || !PaintableObject::Instance(); });
    }

    Fade->FadeIn(ArrivalFadeSeconds);
    if (const Ref<Music> music = Music::Instance()) {
        if (sceneName == "StartScreen") {
            music->UnPause();
        } else {
            music->Stop(MusicFadeSeconds);
        }
    }
    if (const Ref<Phone> phone = Phone::Instance()) {
        // The phone is put away before the reminder below starts. The other way round, this would
        // hide the phone that the reminder has just brought out.
        phone->Menu->GoHome();
        phone->SetVisible(false);
    }
    // The exchange clears the flag as it reads it, so one lost connection gives one reminder on
    // arrival.
    if (std::exchange(networkWasDisconnected, false)) Run(RemindOfNoNetwork());
    // In rooms the room manager lets the player go once its avatar is there.
    const Ref<NetworkManager> network = NetworkManager::Instance();
    if (!network || !network->AlwaysBeNetworking) {
        SetCameraSphereEnabled(false, true);
        LockPlayer(false, true);
    }
    for (Clutcher_Grabber* grabber : {m_LeftGrabber, m_RightGrabber}) {
        if (grabber) grabber->LetGo();
    }
}

void CWVR_Player::OnInternetLost() {
    LogInfo("Disconnected from network, check wifi and internet connection");
    CWVR_Platform_Base::IsConnectedToInternet = false;
    const Ref<Phone> phone = Phone::Instance();
    const UIMenuItem* page = phone ? phone->Menu->GetCurrentMenuItem() : nullptr;
    if (page && page->RequriesInternetConnection) phone->Menu->SetMenu("NoInternet");

    // Playing with others, the player goes offline where they are; the lobby is nowhere to be alone.
    const Ref<NetworkManager> network = NetworkManager::Instance();
    if (!network || !network->AlwaysBeNetworking) return;
    // Taken before Disconnect, so that the choice below rests on where the player was when the
    // connection went.
    const std::string scene = World::Current().ActiveSceneName();
    // Stays set until the next arrival or a reconnection. A player sent from the lobby to the
    // start screen therefore gets the notice there, through Arrive.
    networkWasDisconnected = true;
    network->Disconnect();
    if (scene == "Lobby") return LoadLevel::Begin(StartScreenName);
    if (scene != StartScreenName) ShowNoNetwork();
}

void CWVR_Player::ShowPhoneNotice(std::string_view page) {
    const Ref<Phone> phone = Phone::Instance();
    if (!phone) return;
    phone->Menu->SetMenu(page);
    phone->SetVisible(true);
    HapticHelper::PlayBadClip(true, false);
    AudioHelper::Play("Notification", Owner().Position());
}

// Shows the page quietly first; the buzz and chime follow after 1.5 seconds, when ShowNoNetwork
// runs.
Routine CWVR_Player::RemindOfNoNetwork() {
    const Ref<Phone> phone = Phone::Instance();
    if (!phone) co_return;
    phone->SetVisible(true);
    phone->Menu->SetMenu("NoInternet");
    co_await Seconds(NoNetworkReminderSeconds);
    ShowNoNetwork();
}

void CWVR_Player::OnFocusLost() {
    SetSleeping(true);
    if (const Ref<ChromwallRadioPlayer> radio = ChromwallRadioPlayer::Instance(); radio && radio->IsPlaying()) {
        radio->Pause(true);
        // Set only when this handler did the pausing, which is how OnFocusAcquired tells its own
        // pause from the player's.
        wasRadioPlaying = true;
    }
}

void CWVR_Player::OnFocusAcquired() {
    SetSleeping(false);
    // Only what the headset paused comes back: a station the player paused stays paused.
    const Ref<ChromwallRadioPlayer> radio = ChromwallRadioPlayer::Instance();
    // Without a radio the exchange is not evaluated, so the flag keeps its value.
    if (radio && std::exchange(wasRadioPlaying, false)) radio->Pause(false);
    World::Current().GetClock().SetScale(1);
}

// Reached both from application pause and from headset focus. Others are told only when the player
// is in a room and has a network presence there.
void CWVR_Player::SetSleeping(bool sleeping) {
    IsSleeping = sleeping;
    LockPlayer(sleeping, true);
    const Ref<NetworkManager> network = NetworkManager::Instance();
    if (network && network->Me && Service<RoomService>().InRoom()) {
        network->Me->Send("SetSleeping", rooms::Target::All, {sleeping});
    }
}

void CWVR_Player::OnUpdate() {
    const Ref<CWVR_Controller_Base> offHand = GetController(false);
    if (offHand->ButtonOnePressed() && !m_IsCrouching) BeginCrouch();
    // The flag is tested because MoveToSpawnPoint may have ended the crouch while the button was
    // held; the release must then leave the rig where it is.
    if (offHand->ButtonOneReleased() && m_IsCrouching) EndCrouch();
}

void CWVR_Player::WatchControllers() {
    const int mask = Service<Headset>().ConnectedMask();
    // Runs on every tracking event but goes on only when the mask has changed.
    if (std::exchange(ConnectedControllers, mask) == mask) return;
    constexpr std::string_view Notices[] = {"No controllers are active", "Right controller is inactive",
                                            "Left controller is inactive"};
    // Bit 1 is the left controller and bit 2 the right, so mask 1 logs that the right one is
    // inactive. Mask 3 means both are connected and lies past the end of the table, so nothing is
    // logged.
    if (mask < std::ssize(Notices)) LogInfo("{}", Notices[mask]);
    LeftRoot->SetPosition(mask & 1 ? Vec3() : OutOfSight);
    RightRoot->SetPosition(mask & 2 ? Vec3() : OutOfSight);
}

void CWVR_Player::FollowTrackers() {
    WatchControllers();
    // Connections are still watched while asleep; only the hands stop moving.
    if (IsSleeping) return;
    for (const bool primary : {true, false}) {
        const Ref<Object> tracker = GetTracker(primary);
        if (!tracker || !Service<Headset>().Controller(SideOf(primary)).connected) continue;
        // The pose goes to the controller's parent, so the controller keeps its own offset below
        // it.
        GetController(primary)->Owner().Parent()->SetWorldPose(tracker->WorldPose());
    }
}

void CWVR_Player::BeginCrouch() {
    m_IsCrouching = true;
    m_preCrouchPosition = Owner().Position();
    // Height alone counts: a player who has walked away from the middle of the room must not sink into the floor.
    CrouchHeightOffset = m_VRCamera->Owner().Position().y - m_preCrouchPosition.y - CrouchedEyeHeight;
    // With the rig at height 0 and the eyes at 1.7, the offset is 1.1: the rig drops to -1.1 and
    // the eyes end at 0.6.
    Owner().SetPosition(m_preCrouchPosition - Axis::Up * CrouchHeightOffset);
}

void CWVR_Player::EndCrouch() {
    m_IsCrouching = false;
    const Vec3 position = Owner().Position();
    // Restores the height alone, so ground covered while crouching is kept.
    Owner().SetPosition({position.x, m_preCrouchPosition.y, position.z});
}

void CWVR_Player::OnDestroy() {
    for (const std::string_view key : {"LevelName", "AutoLoad"}) {
        if (!Prefs().Has(key)) continue;
        LogInfo("Removing key : {}", key);
        Prefs().Delete(key);
    }
    // The map is static and outlives this object. Left filled, it would make RegisterComponent
    // refuse the same keys to the next player's components.
    m_RegisteredComponents.clear();
}

}  // namespace cw
