#include "artwork/recorders/tutorial_record_playback.h"

#include "platform/render/camera.h"
#include "platform/scene/type_info.h"
#include "platform/scene/world.h"
#include "player/feedback/audio_helper.h"
#include "player/input/controller.h"
#include "player/rig/player.h"

namespace cw {
namespace {

constexpr float AttachDelay = 0.1f;

}  // namespace

REGISTER_COMPONENT(TutorialRecordPlayback);
REGISTER_COMPONENT(PlayApeAnimation);
REGISTER_COMPONENT(RecordTutorialDude);

void TutorialRecordPlayback::Describe(TypeInfo<TutorialRecordPlayback>& type) {
    type.Base<PosePlayback>()
        .Field("IdleAnimations", &TutorialRecordPlayback::IdleAnimations)
        .Field("PlaybackFile", &TutorialRecordPlayback::PlaybackFile)
        .Field("RecordLocalPlayer", &TutorialRecordPlayback::RecordLocalPlayer)
        .Operation("PlayIdle", &TutorialRecordPlayback::PlayIdle)
        .Operation("SaveRecording", &TutorialRecordPlayback::SaveRecording);
}

Routine TutorialRecordPlayback::ComeAlive() {
    co_await Seconds(AttachDelay);
    if (RecordLocalPlayer)
        ListenToBrushes(*this, [this](Record::SerializablePaint brush, float metallic) {
            // Before the first `StartRecording` a stroke is neither written nor noted in
            // `brushLastFrame`.
            if (!isRecording) return;
            brushLastFrame = true;
            // The metallic value goes into the pressure slot; the colour's fourth component is the pressure.
            brush.pressure = metallic;
            RecordPose(brush);
        });
    if (PlaybackFile) LoadAndPlaybackAsset(PlaybackFile->Bytes(), true, true);
}

void TutorialRecordPlayback::OnDestroy() {
    // The listener captured `this`, so it must not outlive the component.
    StopListeningToBrushes(*this);
}

void TutorialRecordPlayback::PlayIdle() {
    if (IdleAnimations.empty()) return;
    const Asset<RawBytes>& idle = IdleAnimations[Chance().Range(0, static_cast<int>(IdleAnimations.size()))];
    // An empty slot in the list leaves whatever is playing as it is.
    if (idle) LoadAndPlaybackAsset(idle->Bytes(), true, true);
}

void TutorialRecordPlayback::OnUpdate() {
    if (!RecordLocalPlayer) return;
    const Ref<CWVR_Player> player = CWVR_Player::Instance();
    if (!player) return;
    const Ref<CWVR_Controller_Base> controls = player->GetController(false);
    if (!controls) return;
    if (controls->TriggerTwoDown()) {
        // A brush has already written this frame's pose, so the update only clears the flag. Three
        // brushes between two updates give three records and one skipped update; the next update
        // without a brush writes a record again.
        if (brushLastFrame) {
            brushLastFrame = false;
        } else {
            // Keeps head and hands moving between strokes: the pressure stays 0, so the record
            // carries a pose without paint.
            RecordPose({.id = 1, .first = true});
        }
    }
    if (controls->TriggerTwoPressed()) {
        StartRecording();
        LogInfo("Started Recording");
        AudioHelper::Play("ButtonClick");
    }
    if (controls->TriggerTwoReleased()) {
        AudioHelper::Play("TeleportEnd");
        SaveRecording();
        LogInfo("Stopped Recording");
    }
}

void TutorialRecordPlayback::StartRecording() {
    // Playback ends before the stream is emptied for the new recording.
    StopPlayback();
    m_ObjectStream.init();
    isRecording = true;
}

void TutorialRecordPlayback::SaveRecording() {
    KeepPoseRecording(m_ObjectStream, NewPoseRecordingPath());
}

void TutorialRecordPlayback::RecordPose(const Record::SerializablePaint& paint) {
    // `OnUpdate` has already looked for a player, but the brush listener comes here without that
    // check.
    if (!isRecording || !RecordLocalPlayer || !CWVR_Player::Instance()) return;
    RecordPlayerPose(m_ObjectStream, paint);
}

void PlayApeAnimation::Describe(TypeInfo<PlayApeAnimation>& type) {
    type.Field("Loop", &PlayApeAnimation::Loop)
        .Field("Asset", &PlayApeAnimation::Asset)
        .Field("IdleAssets", &PlayApeAnimation::IdleAssets);
}

Routine PlayApeAnimation::Begin() {
    // The presenter may come alive later than this component.
    co_await Until([] { return TutorialRecordPlayback::Instance(); });
    if (!Asset) co_return;
    const Ref<TutorialRecordPlayback> presenter = TutorialRecordPlayback::Instance();
    presenter->LoadAndPlaybackAsset(Asset->Bytes(), Loop, false);
    // Replaces the presenter's own idle list, even with an empty one; without an `Asset` the list
    // is left alone.
    presenter->IdleAnimations = IdleAssets;
}

void RecordTutorialDude::Describe(TypeInfo<RecordTutorialDude>& type) {
    type.Field("Head", &RecordTutorialDude::Head)
        .Field("LHand", &RecordTutorialDude::LHand)
        .Field("RHand", &RecordTutorialDude::RHand)
        .Field("Root", &RecordTutorialDude::Root);
}

void RecordTutorialDude::OnUpdate() {
    const Ref<CWVR_Player> player = CWVR_Player::Instance();
    if (!player) return;
    // The root goes first: if head and hands hang below it, moving it later would carry them off
    // their poses.
    Root->SetWorldPose(player->Owner().WorldPose());
    Head->SetWorldPose(player->m_VRCamera->Owner().WorldPose());
    LHand->SetWorldPose(player->m_LeftController->Owner().WorldPose());
    RHand->SetWorldPose(player->m_RightController->Owner().WorldPose());
}

}  // namespace cw
