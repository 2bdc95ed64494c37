/*
 * Captures the movement and trigger of the player's can and replays them on a scene's can. Frames
 * come from an asset, from the capture file, or from holding a button on the left controller, and
 * they share one list and one index. Begin or the button's release sets isPlaying, and OnUpdate
 * then plays the frames until the last one ends the replay.
 */
#include "artwork/recorders/spray_can_playback.h"

#include "artwork/recorders/developer_folder.h"
#include "paint/can/spray_can.h"
#include "paint/can/spray_can_player_controller.h"
#include "paint/surface/paint_texture.h"
#include "paint/surface/paintable_object.h"
#include "platform/core/folders.h"
#include "platform/physics/rigid_body.h"
#include "platform/render/screen_fade.h"
#include "platform/scene/type_info.h"
#include "platform/scene/world.h"
#include "player/input/controller.h"
#include "player/rig/player.h"
#include "player/shared/serialization.h"

namespace cw {
namespace {

// Capture adds at most one frame per update and playback takes two, so 600 captured frames replay
// in 300 updates.
constexpr int FramesPerUpdate = 2;
constexpr float FadeSeconds = 2;

using FrameList = std::vector<SprayCanPlayback::Frame>;

}  // namespace

REGISTER_COMPONENT(SprayCanPlayback);
REGISTER_COMPONENT(SprayCanReplayController);

void SprayCanPlayback::Describe(TypeInfo<SprayCanPlayback>& type) {
    type.Field("PlaybackObject", &SprayCanPlayback::PlaybackObject)
        .Field("SprayCan", &SprayCanPlayback::SprayCan)
        .Field("SceneCameraFade", &SprayCanPlayback::SceneCameraFade)
        .Field("PlaybackData", &SprayCanPlayback::PlaybackData)
        .Field("EnabledObjectWhenDone", &SprayCanPlayback::EnabledObjectWhenDone)
        .Field("ArmRecord", &SprayCanPlayback::ArmRecord)
        .Field("AutoPlay", &SprayCanPlayback::AutoPlay);
}

Path SprayCanPlayback::CaptureFile() {
    return DeveloperFile("paint_capture.dat");
}

void SprayCanPlayback::OnStart() {
    if (!AutoPlay) return;
    // The asset takes precedence; the capture file is read only when none is set. The cast to void
    // drops the handle that Run returns.
    if (!PlaybackData) return void(Run(LoadAsync(CaptureFile())));
    Result<FrameList> frames = Helpers::DeserializeObject<FrameList>(PlaybackData->Bytes());
    if (!frames) return LogError("The capture {} does not decode: {}", PlaybackData->Name(), frames.Message());
    Begin(std::move(*frames));
}

Routine SprayCanPlayback::LoadAsync(Path filename) {
    LogInfo("LoadAsync - {}", filename.string());
    if (!Exists(filename)) co_return;
    LogInfo("Loading paint replay data");
    // The decoding runs as a job, and Frames stays untouched until its result is back and Begin
    // takes it over.
    Result<FrameList> frames = co_await StartJob(Helpers::DeserializeFile<FrameList>, filename);
    if (!frames) {
        LogError("The capture {} does not decode: {}", filename.string(), frames.Message());
        co_return;
    }
    LogInfo("Loaded -> {} frames", frames->size());
    Begin(std::move(*frames));
}

void SprayCanPlayback::Begin(std::vector<Frame> frames) {
    Frames = std::move(frames);
    frameIndex = 0;
    // An empty capture has nothing to play.
    isPlaying = !Frames.empty();
}

void SprayCanPlayback::Save(const Path& filename) {
    LogInfo("Saving....");
    // With nothing captured the file is not written, so an earlier capture stays on disk.
    if (Frames.empty()) return;
    LogInfo("Saving paint replay data");
    if (const Result<void> saved = WriteFileAtomically(filename, Helpers::SerializeObject(Frames)); !saved) {
        LogError("The capture was not kept: {}", saved.Message());
    }
}

void SprayCanPlayback::OnUpdate() {
    if (ArmRecord) Capture();
    // isPlaying is tested before each frame because PlayFrame clears it at the end. Five frames
    // play as 2, 2 and 1, and the sixth call, which would restart from the first frame, never
    // comes.
    for (int played = 0; isPlaying && played < FramesPerUpdate; ++played) PlayFrame();
}

void SprayCanPlayback::Capture() {
    const Ref<CWVR_Player> player = CWVR_Player::Instance();
    if (!player || !player->m_LeftController) return;
    const CWVR_Controller_Base& left = *player->m_LeftController;
    if (left.ButtonTwoDown()) {
        // Playback stops before the wall is cleared, so the replayed can does not paint while a
        // capture runs.
        isPlaying = false;
        if (PaintTexture* paint = PaintableObject::CurrentPaint()) paint->ClearTexture(false);
        isRecording = true;
        frameIndex = 0;
    }
    // Handled before the capture step below, so the update of the release adds no frame, while the
    // update of the press already does.
    if (left.ButtonTwoReleased()) {
        isRecording = false;
        Save(CaptureFile());
        // PlayFrame indexes Frames without a check, so playback must not start on an empty list.
        isPlaying = !Frames.empty();
        frameIndex = 0;
    }
    if (isRecording && player->SprayCanController) {
        const Ref<CWVR_Controller_Base> can = player->GetController(true);
        const Pose pose = player->SprayCanController->Owner().WorldPose();
        Frames.push_back({pose.position, pose.rotation, can ? can->TriggerOneValue() : 0});
    }
}

// Needs PlaybackObject and SprayCan to be set. Up to the last frame it returns early; the lines
// after that run once per replay, rewinding the index and giving the can a rigid body now that no
// more frames set its pose.
void SprayCanPlayback::PlayFrame() {
    const Frame& frame = Frames[frameIndex];
    PlaybackObject->SetWorldPose({Vec3(frame.Pos), Quat(frame.Rot)});
    SprayCan->Spray(frame.TriggerValue, false);
    SprayCan->SetPaintColor(Color::White, 1);
    if (++frameIndex < Frames.size()) return;
    if (EnabledObjectWhenDone) EnabledObjectWhenDone->SetActive(true);
    frameIndex = 0;
    isPlaying = false;
    if (SceneCameraFade) SceneCameraFade->FadeOut(FadeSeconds);
    PlaybackObject->Add<RigidBody>();
}

void SprayCanReplayController::OnWake() {
    // The can is looked up on this component's own object.
    m_SprayCan = Owner().Get<cw::SprayCan>();
}

}  // namespace cw
