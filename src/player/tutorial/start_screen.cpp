/*
 * Runs the tutorial as a chain of stages, routines that play voice lines, show projector pages and
 * wait. m_stage holds the current one, and Stage replaces it after dropping the listeners and the
 * arrival flag of the one before. Some stages start the next after a fixed time; others end and
 * leave that to the player, who touches the handedness trigger, teleports, reaches an area or
 * opens the paint menu. TutorialFinished closes the chain, called by the last stage or from
 * outside.
 */
#include "player/tutorial/start_screen.h"

#include "levels/music.h"
#include "paint/menus/paint_menu.h"
#include "platform/core/preferences.h"
#include "platform/scene/type_info.h"
#include "player/input/controller.h"
#include "player/menus/ui_menu.h"
#include "player/rig/player.h"
#include "player/teleport/teleport.h"
#include "player/tutorial/audio_simple_player.h"

namespace cw {
namespace {

constexpr std::string_view PlayedTutorialKey = "PlayedTutorial";
constexpr float MusicUnderVoice = 0.03f;
constexpr float MusicAfterwards = 0.075f;

void SetMusicVolume(float volume) {
    if (const Ref<Music> music = Music::Instance()) music->SetVolume(volume);
}

// Gives null both when nothing is registered under the name and when it is of another type, so
// callers need one check only.
CWVR_Teleport* RegisteredTeleport() {
    return dynamic_cast<CWVR_Teleport*>(CWVR_Player::GetRegisteredComponent("Teleport"));
}

void SetMode(CWVR_Player::Mode mode) {
    if (const Ref<CWVR_Player> player = CWVR_Player::Instance()) player->SetMode(mode);
}

}  // namespace

REGISTER_COMPONENT(StartScreen);

void StartScreen::Describe(TypeInfo<StartScreen>& type) {
    type.Field("ProjectorScreen", &StartScreen::ProjectorScreen)
        .Field("ControllerStand", &StartScreen::ControllerStand)
        .Field("TutorialRoot", &StartScreen::TutorialRoot)
        .Field("TutorialVoice", &StartScreen::TutorialVoice)
        .Field("ProjectorMenu", &StartScreen::ProjectorMenu)
        .Field("TutorialPlayer", &StartScreen::TutorialPlayer)
        .Operation("StartTutorial", &StartScreen::StartTutorial)
        .Operation("HandinessTrigger_OnTriggerEvent", &StartScreen::HandinessTrigger_OnTriggerEvent)
        .Operation("Tutorial02", &StartScreen::Tutorial02)
        .Operation("Tutorial02B", &StartScreen::Tutorial02B)
        .Operation("Tutorial03", &StartScreen::Tutorial03)
        .Operation("Tutorial04", &StartScreen::Tutorial04)
        .Operation("Tutorial05", &StartScreen::Tutorial05)
        .Operation("TutorialFinished", &StartScreen::TutorialFinished);
}

void StartScreen::OnStart() {
    if (ProjectorScreen) ProjectorScreen->SetActive(true);
}

void StartScreen::OnDestroy() {
    StopListening();
}

// Removes both handlers whichever stage is running, so callers need not know which of them was
// added.
void StartScreen::StopListening() {
    if (CWVR_Teleport* teleport = RegisteredTeleport()) teleport->OnTeleportEvent.Remove(this);
    if (const Ref<PaintMenu> menu = PaintMenu::Instance()) menu->OnMenuOpenedEvent.Remove(this);
}

void StartScreen::Stage(Routine stage) {
    StopListening();
    // Cleared before the new stage runs, because Tutorial02A2 sets it again as its first step.
    m_awaitingArrival = false;
    // A stage that starts the next one ends with it, so it may stop itself here.
    m_stage.Stop();
    m_stage = Run(std::move(stage));
}

void StartScreen::Say(std::string_view line) {
    if (TutorialVoice) TutorialVoice->Play(line);
}

void StartScreen::Show(std::string_view page) {
    if (ProjectorMenu) ProjectorMenu->SetMenu(page);
}

Routine StartScreen::StartTutorialAsync() {
    co_await Seconds(0.1f);
    for (const Ref<Object>& shown : {TutorialPlayer, TutorialRoot, ControllerStand}) {
        if (shown) shown->SetActive(true);
    }
    SetMode(CWVR_Player::Mode::JUST_HANDS);
    SetMusicVolume(MusicUnderVoice);
    Say("welcome_to_chromwall");
    // The waits are fixed and do not follow the length of the recordings. Since a new line
    // replaces the one playing, a wait shorter than its clip would cut it off.
    co_await Seconds(7);
    // The chain pauses here until a hand enters the handedness trigger.
    Say("dominate_hand");
}

void StartScreen::HandinessTrigger_OnTriggerEvent(Object* entered) {
    const CWVR_Controller_Base* controller = entered ? CWVR_Controller_Base::GetControllerInParent(*entered) : nullptr;
    // Anything but a hand, or no object at all, leaves the current stage running.
    if (!controller) return LogWarning("{}: what came into the handedness trigger is no hand", DebugName());
    Stage(HandinessTriggerASync(controller->m_IsPrimary));
}

Routine StartScreen::HandinessTriggerASync(bool rightHanded) {
    if (const Ref<CWVR_Player> player = CWVR_Player::Instance()) {
        player->SetMode(CWVR_Player::Mode::SPRAYING);
        player->SetHandiness(rightHanded);
    }
    co_await EndOfFrame();
    Say("ok_cool");
    co_await Seconds(1);
    Stage(Tutorial02A());
}

Routine StartScreen::Tutorial02A() {
    Say("hold_a_button");
    Show("Tutorial02");
    if (CWVR_Teleport* teleport = RegisteredTeleport()) {
        // Added inside the stage, as Stage has just removed the old handlers. It outlives this
        // routine and lasts until the next stage begins.
        teleport->OnTeleportEvent.Add(this, &StartScreen::Teleport_OnTeleportEvent);
    }
    co_await EndOfFrame();
}

void StartScreen::Teleport_OnTeleportEvent() {
    // Stage also removes this handler, so only the first teleport counts.
    Stage(Tutorial02A2());
}

Routine StartScreen::Tutorial02A2() {
    // Set before the voice lines, so a player who reaches the area during the two seconds of
    // praise is not missed.
    m_awaitingArrival = true;
    Say("great");
    co_await Seconds(2);
    Say("teleport_into_highlighted_area");
}

void StartScreen::Tutorial02B() {
    // Arrivals before the first teleport are ignored. So are repeated ones, because Stage clears
    // the flag.
    if (m_awaitingArrival) Stage(Tutorial02BAsync());
}

Routine StartScreen::Tutorial02BAsync() {
    Say("awesome");
    co_await Seconds(1);
    Say("teleport_done_spray_something");
    co_await Seconds(5);
    Stage(Tutorial03A());
}

Routine StartScreen::Tutorial03A() {
    Say("spray_hold_trigger");
    Show("Tutorial03");
    co_await Seconds(8);
    Stage(Tutorial04Async());
}

// Lasts 6 + 10 + 8 + 12 = 36 seconds in all, and moves on whether or not the player has tried what
// the voice explains.
Routine StartScreen::Tutorial04Async() {
    Show("Tutorial04");
    Say("color_left_right_cycle");
    co_await Seconds(6);
    Say("color_up_down_cycle_group");
    co_await Seconds(10);
    Say("Sample-Color_start");
    co_await Seconds(8);
    Say("Hold-B-Button");
    co_await Seconds(12);
    Stage(Tutorial05Async());
}

Routine StartScreen::Tutorial05Async() {
    Show("Tutorial05");
    if (const Ref<PaintMenu> menu = PaintMenu::Instance()) {
        // Listening starts only now, so a paint menu opened during an earlier stage does not
        // count.
        menu->OnMenuOpenedEvent.Add(this, &StartScreen::Instance_OnMenuOpenedEvent);
    }
    Say("tilt_hand_forwards");
    co_await Seconds(0.1f);
}

void StartScreen::Instance_OnMenuOpenedEvent() {
    // Starting a stage does not stop the voice, and Tutorial05B waits a second before its first
    // line, which leaves this one time to be heard.
    Say("awesome");
    Stage(Tutorial05B());
}

Routine StartScreen::Tutorial05B() {
    co_await Seconds(1);
    Say("paint_menu_explained");
    co_await Seconds(8);
    Say("select_custom_color");
    co_await Seconds(12);
    Say("spray_finished_come_back");
    co_await Seconds(10);
    // This stops m_stage, the very routine that makes the call, so it has to stay the last
    // statement.
    TutorialFinished();
}

void StartScreen::TutorialFinished() {
    StopListening();
    // The tutorial can be finished from outside in the middle of a stage; without this, that
    // stage's later lines and pages would still follow.
    m_stage.Stop();
    m_awaitingArrival = false;
    Show("ChromwallLogo");
    // Written however the tutorial ended, so one that was cut short is recorded as played too.
    Prefs().SetInt(PlayedTutorialKey, 1);
    if (ProjectorScreen) ProjectorScreen->SetActive(true);
    for (const Ref<Object>& hidden : {ControllerStand, TutorialPlayer}) {
        if (hidden) hidden->SetActive(false);
    }
    // Raises the music from 0.03 to 0.075, two and a half times its level under the voice.
    SetMusicVolume(MusicAfterwards);
}

}  // namespace cw
