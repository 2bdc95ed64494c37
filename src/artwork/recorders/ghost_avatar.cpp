#include "artwork/recorders/ghost_avatar.h"

#include "artwork/storage/headset_storage.h"
#include "artwork/storage/save_folder.h"
#include "paint/can/spray_can.h"
#include "paint/surface/paint_texture.h"
#include "paint/surface/paintable_object.h"
#include "platform/core/folders.h"
#include "platform/scene/type_info.h"
#include "player/input/controller.h"
#include "player/rig/player.h"

namespace cw {
namespace {

constexpr float AttachDelay = 0.1f;

}  // namespace

REGISTER_COMPONENT(AvatarRecorder);
REGISTER_COMPONENT(AvatarPlayback);

void AvatarRecorder::Describe(TypeInfo<AvatarRecorder>& type) {
    type.Field("AutoStartRecording", &AvatarRecorder::AutoStartRecording)
        .Operation("StartRecording", &AvatarRecorder::StartRecording)
        .Operation("SaveRecording", static_cast<void (AvatarRecorder::*)()>(&AvatarRecorder::SaveRecording));
}

Routine AvatarRecorder::ComeAlive() {
    co_await Seconds(AttachDelay);
    if (PaintTexture* paint = PaintableObject::CurrentPaint()) {
        paint->OnBrushAdded.Add(
            this, [this](int id, int capIndex, Vec3 point, Vec2 texcoord, float distance, Vec4 color, float, bool first,
                         float canAngle, const Object&, const Object&) {
                if (!isRecording) return;
                brushLastFrame = true;
                // The pressure slot gets the trigger.
                RecordPose(RecordedBrush(id, capIndex, point, texcoord, distance, color, 0, first, canAngle));
            });
    }
    if (AutoStartRecording) StartRecording();
}

void AvatarRecorder::OnDestroy() {
    if (PaintTexture* paint = PaintableObject::CurrentPaint()) paint->OnBrushAdded.Remove(this);
}

void AvatarRecorder::StartRecording() {
    m_ObjectStream.init();
    isRecording = true;
}

void AvatarRecorder::OnUpdate() {
    if (!isRecording) return;
    if (brushLastFrame) {
        brushLastFrame = false;
    } else {
        RecordPose({.id = 1, .first = true});
    }
}

void AvatarRecorder::RecordPose(Record::SerializablePaint paint) {
    const Ref<CWVR_Player> player = CWVR_Player::Instance();
    if (!isRecording || !player) return;
    const Ref<CWVR_Controller_Base> can = player->GetController(true);
    paint.pressure = can ? can->TriggerOneValue() : 0;
    m_ObjectStream.Write(PoseFigure::PoseOfPlayer(paint));
}

void AvatarRecorder::SaveRecording() {
    SaveRecording(FreeTimeStampedPath(EnsureFolder(CWVR_IO_Android::GetRootSavePath()), ".bytes"));
}

void AvatarRecorder::SaveRecording(const Path& filename) {
    if (!m_ObjectStream.isReady()) return LogInfo("Aborting save as no data is present");
    LogInfo("Saving replay data to : {}", filename.string());
    if (const Result<void> saved = m_ObjectStream.Save(filename); !saved) {
        LogError("The recording could not be kept: {}", saved.Message());
    }
    isRecording = false;
}

void AvatarPlayback::Describe(TypeInfo<AvatarPlayback>& type) {
    type.Base<PosePlayback>().Field("PlaybackFile", &AvatarPlayback::PlaybackFile);
}

Routine AvatarPlayback::ComeAlive() {
    co_await Seconds(AttachDelay);
    if (PlaybackFile) LoadAndPlaybackAsset(PlaybackFile->Bytes(), true, true);
}

void AvatarPlayback::ShowSpraying(float pressure) {
    ReplaySprayCan->UpdateEffects(pressure);
}

}  // namespace cw
