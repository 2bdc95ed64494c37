/*
 * Steps through the owner's children, with `index` as the state that its operations share. A
 * routine hides them all, waits for the presenter and then for the delay, and shows the child at
 * `index`; NextStep moves on from there. Finishing is a separate operation, which fades the view
 * and then loads the start screen.
 */
#include "player/tutorial/tutorial.h"

#include "artwork/recorders/tutorial_record_playback.h"
#include "platform/render/screen_fade.h"
#include "platform/scene/type_info.h"
#include "player/flow/load_level.h"
#include "player/menus/ui_button.h"
#include "player/phone/phone.h"
#include "player/rig/player.h"

namespace cw {
namespace {

constexpr float FadeSeconds = 2;

}  // namespace

REGISTER_COMPONENT(Tutorial);

void Tutorial::Describe(TypeInfo<Tutorial>& type) {
    type.Field("index", &Tutorial::index)
        .Field("Delay", &Tutorial::Delay)
        .Operation("NextStep", &Tutorial::NextStep)
        .Operation("TutorialFinished", &Tutorial::TutorialFinished)
        .Operation("FlashSaveButton", &Tutorial::FlashSaveButton)
        .Operation("StopFlashSaveButton", &Tutorial::StopFlashSaveButton);
}

Routine Tutorial::Begin() {
    for (Object* step : Owner().Children()) step->SetActive(false);
    co_await Until([] { return TutorialRecordPlayback::Instance(); });
    // Keyed by `this`, which is how OnDestroy takes the handler off again. The handler looks the
    // presenter up anew at each call and does nothing if it has gone.
    TutorialRecordPlayback::Instance()->OnAnimationFinished.Add(this, [] {
        if (const Ref<TutorialRecordPlayback> presenter = TutorialRecordPlayback::Instance()) presenter->PlayIdle();
    });
    co_await Seconds(Delay);
    SetStepActive(true);
}

void Tutorial::OnDestroy() {
    if (const Ref<TutorialRecordPlayback> presenter = TutorialRecordPlayback::Instance()) {
        presenter->OnAnimationFinished.Remove(this);
    }
}

void Tutorial::SetStepActive(bool active) {
    const auto& steps = Owner().Children();
    // An index outside the children, such as 3 with three steps, changes nothing.
    if (index >= 0 && index < static_cast<int>(steps.size())) steps[index]->SetActive(active);
}

void Tutorial::NextStep() {
    const int steps = static_cast<int>(Owner().Children().size());
    if (index >= steps) return;
    LogInfo("Next Step Fired");
    // Hiding comes before the increment, because SetStepActive acts on whichever step `index`
    // names at that moment.
    SetStepActive(false);
    ++index;
    if (index >= steps) {
        LogInfo("We have finished");
        return;
    }
    SetStepActive(true);
}

void Tutorial::TutorialFinished() {
    Run(FadeToStartScreen());
}

Routine Tutorial::FadeToStartScreen() {
    if (const Ref<CWVR_Player> player = CWVR_Player::Instance(); player && player->Fade) {
        player->Fade->FadeOut(FadeSeconds);
    }
    // Waits as long as the fade lasts, so that the level changes after it. Without a player there
    // is no fade, but the wait and the load still happen.
    co_await Seconds(FadeSeconds);
    LoadLevel::Begin("StartScreen");
}

void Tutorial::SetSaveButtonFlash(bool flashing) {
    if (const Ref<Phone> phone = Phone::Instance(); phone && phone->SaveButton)
        phone->SaveButton->SetButtonFlash(flashing);
}

}  // namespace cw
