/*
 * Records the local player as a stream of poses and replays such a stream as a ghost. Brushes
 * reach the recorder through a listener on the wall's paint, and OnUpdate fills in an empty frame
 * when none has come since the update before. The ghost hands its asset to PosePlayback, which
 * does the playing.
 */
#include "artwork/recorders/ghost_avatar.h"

#include "paint/can/spray_can.h"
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
    // ListenToBrushes attaches nothing if the level has no current paint at that moment, and it is
    // not tried again, so the wall has to exist when this delay ends.
    co_await Seconds(AttachDelay);
    // The pressure slot gets the trigger.
    ListenToBrushes(*this, [this](Record::SerializablePaint brush, float) {
        if (!isRecording) return;
        brushLastFrame = true;
        RecordPose(brush);
    });
    if (AutoStartRecording) StartRecording();
}

void AvatarRecorder::OnDestroy() {
    StopListeningToBrushes(*this);
}

void AvatarRecorder::StartRecording() {
    m_ObjectStream.init();
    isRecording = true;
}

void AvatarRecorder::OnUpdate() {
    if (!isRecording) return;
    // Three brushes between two updates give three records and no empty one; an update without
    // brushes gives one empty record.
    if (brushLastFrame) {
        brushLastFrame = false;
    } else {
        // IsEmptyFrame recognises such a record by id 1 and a zero colour, so the two have to be
        // changed together.
        RecordPose({.id = 1, .first = true});
    }
}

void AvatarRecorder::RecordPose(Record::SerializablePaint paint) {
    const Ref<CWVR_Player> player = CWVR_Player::Instance();
    if (!isRecording || !player) return;
    const Ref<CWVR_Controller_Base> can = player->GetController(true);
    paint.pressure = can ? can->TriggerOneValue() : 0;
    RecordPlayerPose(m_ObjectStream, paint);
}

void AvatarRecorder::SaveRecording() {
    SaveRecording(NewPoseRecordingPath());
}

// Without a ready stream nothing is written and isRecording keeps its value. Otherwise recording
// ends even if the save fails, which KeepPoseRecording only logs.
void AvatarRecorder::SaveRecording(const Path& filename) {
    if (!m_ObjectStream.isReady()) return LogInfo("Aborting save as no data is present");
    KeepPoseRecording(m_ObjectStream, filename);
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
