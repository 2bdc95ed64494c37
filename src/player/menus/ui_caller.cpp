/*
 * Turns a click into calls on scene-wide objects, with the calls chosen by data instead of code.
 * Two constant tables do the mapping: one is keyed by command name, the other by the action enum.
 * A click first passes the lock and an optional delay, then the command table is searched and
 * after it the action table, so one caller can do two things in a fixed order. The table entries
 * keep nothing between clicks; their arguments are read from the fields of the caller handed to
 * them.
 */
#include "player/menus/ui_caller.h"

#include "artwork/editor_room/editor_room.h"
#include "artwork/recorders/can_recorder.h"
#include "artwork/replay/record_replay_system.h"
#include "artwork/storage/storage.h"
#include "paint/can/spray_can.h"
#include "paint/can/spray_can_player_controller.h"
#include "paint/menus/carousel_cap_selector.h"
#include "paint/menus/paint_can_menu.h"
#include "paint/menus/paint_menu.h"
#include "paint/paint_manager.h"
#include "paint/surface/paint_texture.h"
#include "paint/surface/paintable_object.h"
#include "platform/headset/headset.h"
#include "platform/locale/localization.h"
#include "platform/render/camera.h"
#include "platform/scene/type_info.h"
#include "platform/ui/push_button.h"
#include "player/input/controller.h"
#include "player/phone/phone.h"
#include "player/phone/phone_reports.h"
#include "player/rig/player.h"

namespace cw {
namespace {

using Command = std::function<void(UICaller&)>;

/// A command for the scene-wide `T`. `act` takes that, and the caller if it needs the arguments.
template <class T, class Act>
Command On(Act act) {
    // The target is looked up each time the command runs, not when the table is built. The tables
    // can therefore exist before any scene does, and a target that has been replaced since the
    // last click is found.
    return [act](UICaller& caller) {
        const auto target = T::Instance();
        if (!target) return LogWarning("{} finds no {}", caller.DebugName(), TypeName(typeid(T)));
        // Decided at compile time: an `act` that accepts the caller gets it, while a plain member
        // function such as `&CWVR_IO::New` is invoked on the target alone.
        if constexpr (std::is_invocable_v<Act, T&, UICaller&>) {
            std::invoke(act, *target, caller);
        } else {
            std::invoke(act, *target);
        }
    };
}

// The command keeps views, not copies, of both texts. That holds for the string literals in the
// table below, which live as long as the program; text built at run time would have to be captured
// as a string.
Command SetLanguage(std::string_view name, std::string_view code) {
    return [=](UICaller&) { Service<Localization>().SetLanguage(name, code); };
}

// The level is copied into the command, while the headset service is fetched only when the command
// runs.
Command SetFoveation(Foveation level) {
    return [=](UICaller&) { Service<Headset>().SetFoveation(level); };
}

// Switches the direct children only; the parent named by `MethodString` keeps its own state.
void SetChildrenActive(UICaller& caller) {
    const Object* parent = FindNamed(caller.MethodString);
    if (!parent) return LogWarning("{} finds no object named '{}'", caller.DebugName(), caller.MethodString);
    // The loop walks a copy of the child list, since code that runs on a switch may change the
    // list and invalidate its iterators.
    for (Object* child : std::vector(parent->Children())) child->SetActive(caller.MethodBool);
}

// A cap that the manager does not have ends the command before either menu is touched, so the
// menus cannot show a cap that is not in use.
void SetCap(PaintManager& manager, UICaller& caller) {
    if (!manager.HasCap(caller.MethodInt)) return;
    manager.SetPaintCap(caller.MethodInt);
    // The command is built and run on the spot, to reuse the lookup and its log message. If
    // `PaintMenu` is missing, that is logged and the carousel below is still turned.
    On<PaintMenu>([](PaintMenu& menu, UICaller& caller) { menu.SetSelectedCap(caller.MethodObject); })(caller);
    On<PaintCanMenu>([](PaintCanMenu& menu, UICaller& caller) {
        if (menu.CarouselCapSelector) menu.CarouselCapSelector->ChangeRotationIndex(caller.MethodInt);
    })(caller);
}

// Without a current paint there is nothing to update, and the command ends without a log message.
void UpdatePaintDrips(UICaller&) {
    if (PaintTexture* paint = PaintableObject::CurrentPaint()) paint->UpdatePaintDripsEnabled();
}

// Null stands for both an unset object and an object without a `Camera`.
Camera* CameraOf(const UICaller& caller) {
    return caller.MethodObject ? caller.MethodObject->Get<Camera>() : nullptr;
}

/// Says why nothing plays where nothing was painted, such as at the start, which has no wall.
void StartReplay(UICaller&) {
    // Looked up by hand instead of through `On`, because a missing replay system should show the
    // same page as an empty one, not just a log line.
    const Ref<RecordReplaySystem> replay = RecordReplaySystem::Instance();
    if (!replay || !replay->HasSomethingToPlay()) return ShowPhonePage("NothingToReplay");
    replay->StartPlayback();
}

// Saves only while the phone is in artwork mode; in screenshot mode the same click does nothing
// here. `MethodBool` picks the timed save over the immediate one.
void SaveArtwork(CWVR_IO& io, UICaller& caller) {
    const Ref<Phone> phone = Phone::Instance();
    if (!phone) return LogWarning("{} finds no Phone", caller.DebugName());
    if (phone->m_SaveMode != Phone::SaveMode::SAVE_ARTWORK) return;
    (io.*(caller.MethodBool ? &CWVR_IO::SaveWithTimer : &CWVR_IO::Save))(CameraOf(caller));
}

// `m_MethodToRun` has to match a key exactly, including case. A name that is not here is skipped
// without a log message, so renaming a key silently disconnects the callers that still use the old
// one.
const std::map<std::string_view, Command> Commands{
    {"LANGUAGE_ENGLISH", SetLanguage("English", "en")},
    {"LANGUAGE_SPANISH", SetLanguage("Spanish", "es")},
    {"LANGUAGE_FRENCH", SetLanguage("French", "fr")},
    {"LANGUAGE_GERMAN", SetLanguage("German", "de")},
    {"SWITCH_HANDS", On<CWVR_Player>(&CWVR_Player::SwitchHands)},
    {"UPDATE_ANTIALIAS_LEVEL", On<CWVR_Player>(&CWVR_Player::UpdateAALevel)},
    {"UPDATE_HAND_DISPLAY", On<CWVR_Player>(&CWVR_Player::UpdateHandVisibility)},
    {"SET_SCREENSHOT_MODE", On<Phone>([](Phone& phone) { phone.m_SaveMode = Phone::SaveMode::TAKE_SCREENSHOT; })},
    {"SET_SAVE_MODE", On<Phone>([](Phone& phone) { phone.m_SaveMode = Phone::SaveMode::SAVE_ARTWORK; })},
    {"FFR_LEVEL_OFF", SetFoveation(Foveation::Off)},
    {"FFR_LEVEL_LOW", SetFoveation(Foveation::Low)},
    {"FFR_LEVEL_MED", SetFoveation(Foveation::Medium)},
    {"FFR_LEVEL_HIGH", SetFoveation(Foveation::High)},
    {"FFR_LEVEL_HIGH_TOP", SetFoveation(Foveation::HighTop)},
    {"RESET_PLAYER_PREFS", [](UICaller&) { Prefs().DeleteAll(); }},
    {"REFRESH_ARTWORK", On<Phone>(&Phone::RefreshArtwork)},
    {"START_REPLAY", StartReplay},
    {"STOP_REPLAY", On<RecordReplaySystem>(&RecordReplaySystem::StopPlayback)},
    {"RESTORE_REPLAY", On<RecordReplaySystem>(&RecordReplaySystem::RestorePaint)},
    {"HIRES_SCREENSHOT",
     On<CWVR_IO>([](CWVR_IO& io, UICaller& caller) { io.TakeAndroidScreenshot(CameraOf(caller)); })},
    {"DEBUG_SET_ENABLED", SetChildrenActive},
    {"GOTO_EDITOR_ROOM", On<EditorRoom>([](EditorRoom& room) {
         // `On` reports a missing `EditorRoom` only; without a player the command just ends.
         if (const Ref<CWVR_Player> player = CWVR_Player::Instance()) room.GotoRoom(&player->Owner());
     })},
    {"LEAVE_EDITOR_ROOM", On<EditorRoom>(&EditorRoom::LeaveRoom)},
    {"UPDATE_HIDE_PAINTMENU", On<Phone>([](Phone& phone) { phone.UpdatePlayerPrefs(true); })},
    {"SET_CAP", On<PaintManager>(SetCap)},
    {"FAV_COLOR_SELECTED",
     On<PaintMenu>([](PaintMenu& menu, UICaller& caller) { menu.FavColorBtnClicked(caller.MethodObject); })},
    {"UPDATE_PAINT_DRIPS", UpdatePaintDrips},
    {"UPDATE_CURSOR_DISPLAY",
     On<SprayCanPlayerController>([](SprayCanPlayerController& tool) { tool.SprayCan->UpdateSprayCursorVisbility(); })},
    {"UPDATE_VIBRATION", [](UICaller&) { CWVR_Controller_Base::ToggleVibration(); }},
};

// `NONE` and the other values without an entry do nothing, which lets a caller carry a command
// alone.
const std::map<UICaller::Method, Command> Actions{
    {UICaller::Method::SAVE, On<CWVR_IO>(SaveArtwork)},
    {UICaller::Method::LOAD, On<CWVR_IO>([](CWVR_IO& io, UICaller& caller) { io.Load(caller.MethodString); })},
    {UICaller::Method::CLEAN, On<CWVR_IO>(&CWVR_IO::New)},
    {UICaller::Method::PLAYBACK_PLAY, On<CWVR_Recorder>([](CWVR_Recorder& recorder) { recorder.Play(false); })},
    {UICaller::Method::PLAYBACK_STOP, On<CWVR_Recorder>([](CWVR_Recorder& recorder) { recorder.Stop(false); })},
};

}  // namespace

REGISTER_COMPONENT(UICaller);

void UICaller::Describe(TypeInfo<UICaller>& type) {
    type.Field("isLocked", &UICaller::isLocked)
        .Field("MethodString", &UICaller::MethodString)
        .Field("MethodBool", &UICaller::MethodBool)
        .Field("MethodInt", &UICaller::MethodInt)
        .Field("MethodFloat", &UICaller::MethodFloat)
        .Field("MethodObject", &UICaller::MethodObject)
        .Field("m_Method", &UICaller::m_Method)
        .Field("m_MethodToRun", &UICaller::m_MethodToRun)
        .Field("Delay", &UICaller::Delay)
        .Operation("ButtonClicked", &UICaller::ButtonClicked)
        .Operation("SetLocked", &UICaller::SetLocked);
}

// A caller on an object without a `PushButton` is allowed. It then runs through the
// "ButtonClicked" operation or a direct call.
void UICaller::OnStart() {
    if (PushButton* button = Owner().Get<PushButton>()) button->OnClick.Add(this, &UICaller::ButtonClicked);
}

// The lock counts at the moment of the click. `DoClick` looks at neither the lock nor the delay,
// so calling it directly bypasses both.
void UICaller::ButtonClicked() {
    if (isLocked) return;
    if (Delay == 0) return DoClick();
    Run(ClickAfterDelay());
}

// The command and its arguments are read after the wait: with a `Delay` of 2, a `MethodInt`
// changed one second after the click is the one used.
Routine UICaller::ClickAfterDelay() {
    co_await Seconds(Delay);
    DoClick();
}

// The command goes first, so it can prepare the action. With "SET_SAVE_MODE" and `SAVE`, the phone
// is put into artwork mode and `SaveArtwork` then passes its mode check in the same click.
void UICaller::DoClick() {
    if (const auto command = Commands.find(m_MethodToRun); command != Commands.end()) command->second(*this);
    if (const auto action = Actions.find(m_Method); action != Actions.end()) action->second(*this);
}

}  // namespace cw
