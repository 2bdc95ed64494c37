/*
 * Records an object's state through an object stream into a developer file and plays it back.
 * Starting a recording prepares the stream and runs a routine that calls CaptureFrame until
 * isRecording drops; StopRecord then saves the stream. Playback loads the file first and reads it
 * record by record, with frame as the index. Recording uses that same counter to count updates.
 */
#include "artwork/recorders/frame_recorders.h"

#include "artwork/recorders/developer_folder.h"
#include "platform/render/camera.h"
#include "platform/scene/type_info.h"

namespace cw {
namespace {

// The wait between two records, in recording and playback alike; a minute of recording comes to
// about 1800 records at most.
constexpr float FrameSeconds = 0.033333335f;

/// What makes no sense in a record, such as a rotation of four zeros or a field of view of 0, is left as it is.
void Apply(Object& target, const Record::SerializableTransform& pose) {
    target.SetWorldPose(pose.ToPose(target.WorldPose()));
}

}  // namespace

// The template's bodies are in this source file, so a StreamRecorder for another record type that
// is used from elsewhere needs an explicit instantiation here to link.
template <class T>
void StreamRecorder<T>::StopRecord() {
    // Saving has to come before Destroy gives the stream up. A failed save is only logged, and the
    // recording ends all the same.
    if (const Result<void> saved = m_ObjectStream.Save(filename); !saved) {
        LogError("{} was not kept: {}", filename.string(), saved.Message());
    }
    m_ObjectStream.Destroy();
    RecordBase::StopRecord();
}

template <class T>
bool StreamRecorder<T>::OpenStream() {
    m_ObjectStream.init();
    m_ObjectStream.Load(filename);
    if (m_ObjectStream.Length() > 0) return true;
    LogError("There is no recording to play in {}", filename.string());
    m_ObjectStream.Destroy();
    return false;
}

REGISTER_COMPONENT(RecordCamera);
REGISTER_COMPONENT(RecordTransform);
REGISTER_COMPONENT(RecordBrush);

void RecordBase::Describe(TypeInfo<RecordBase>& type) {
    type.Operation("StartPlayback", &RecordBase::StartPlayback)
        .Operation("StopPlayback", &RecordBase::StopPlayback)
        .Operation("StartRecord", &RecordBase::StartRecord)
        .Operation("StopRecord", &RecordBase::StopRecord);
}

// The name is read once, at wake, so renaming the object later does not change the file.
void RecordBase::OnWake() {
    filename = DeveloperFile(Owner().Name() + ".aper");
}

void RecordBase::OnUpdate() {
    if (isRecording) ++frame;
}

void RecordBase::StartPlayback() {
    frame = 0;
    isPlaying = true;
    Run(Playback());
}

void RecordBase::StartRecord() {
    frame = 0;
    isRecording = true;
    Run(Recording());
}

Routine RecordBase::Recording() {
    CaptureFrame();
    while (isRecording) {
        co_await Seconds(FrameSeconds);
        // The flag is tested again because StopRecord may have run during the wait, and by then
        // the stream is destroyed.
        if (isRecording) CaptureFrame();
    }
}

Routine RecordBase::Playback() {
    co_await NextFrame();
}

void RecordCamera::Describe(TypeInfo<RecordCamera>& type) {
    type.Base<RecordBase>();
}

// The camera is looked up before the routine starts, since its first act is CaptureFrame, which
// writes nothing without a camera.
void RecordCamera::StartRecord() {
    m_Camera = Owner().Get<Camera>();
    StreamRecorder::StartRecord();
}

void RecordCamera::CaptureFrame() {
    if (!m_Camera) return;
    m_ObjectStream.Write({Record::SerializableTransform(Owner().WorldPose()), m_Camera->FieldOfView});
}

void RecordCamera::StartPlayback() {
    m_Camera = Owner().Get<Camera>();
    // The playing flag and the routine start only when the file gave at least one record.
    if (OpenStream()) RecordBase::StartPlayback();
}

Routine RecordCamera::Playback() {
    while (frame < m_ObjectStream.Length()) {
        const Record::SerializableCamera record = m_ObjectStream.Read(frame);
        Apply(Owner(), record.transform);
        if (m_Camera && record.fov > 0) m_Camera->FieldOfView = record.fov;
        ++frame;
        co_await Seconds(FrameSeconds);
    }
    RecordBase::StopPlayback();
}

void RecordTransform::Describe(TypeInfo<RecordTransform>& type) {
    type.Base<RecordBase>().Field("PlaybackNode", &RecordTransform::PlaybackNode);
}

void RecordTransform::CaptureFrame() {
    m_ObjectStream.Write(Record::SerializableTransform(Owner().WorldPose()));
}

void RecordTransform::StartPlayback() {
    if (OpenStream()) RecordBase::StartPlayback();
}

Routine RecordTransform::Playback() {
    while (frame < m_ObjectStream.Length()) {
        Apply(PlaybackNode ? *PlaybackNode : Owner(), m_ObjectStream.Read(frame));
        ++frame;
        co_await Seconds(FrameSeconds);
    }
    RecordBase::StopPlayback();
}

void RecordBrush::Describe(TypeInfo<RecordBrush>& type) {
    type.Base<RecordBase>();
}

void RecordBrush::OnWake() {
    filename = DeveloperFile("paint.aper");
}

Routine RecordBrush::Recording() {
    co_await NextFrame();
}

void RecordBrush::StartPlayback() {
    m_ObjectStream.init();
    m_ObjectStream.Load(filename);
    RecordBase::StartPlayback();
}

// Lets one frame pass for each record and applies nothing; with no records it ends at once.
Routine RecordBrush::Playback() {
    for (int64_t read = 0; read < m_ObjectStream.Length(); ++read) co_await EndOfFrame();
    RecordBase::StopPlayback();
}

}  // namespace cw
