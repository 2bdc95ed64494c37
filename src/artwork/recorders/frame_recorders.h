#pragma once

#include "artwork/records/object_stream.h"
#include "artwork/records/record.h"
#include "platform/scene/component.h"

namespace cw {

class Camera;

/// The base of the developer recorders, which record something of their own object at most 30 times a second into
/// the developer file named after the object, and play it back at the same rate.
class RecordBase : public Component {
public:
    static void Describe(TypeInfo<RecordBase>& type);

    virtual void StartPlayback();
    virtual void StopPlayback() { isPlaying = false; }
    virtual void StartRecord();
    virtual Routine Recording();
    virtual void StopRecord() { isRecording = false; }
    virtual Routine Playback();
    virtual void CaptureFrame() {}

    bool IsRecording() const { return isRecording; }
    bool IsPlaying() const { return isPlaying; }
    const Path& File() const { return filename; }

protected:
    void OnWake() override;
    void OnUpdate() override;

    bool isRecording = false;
    bool isPlaying = false;
    int frame = 0;
    Path filename;
};

/// A recorder of one kind of record. Its stream is made for each recording and kept in the developer file at the end.
template <class T>
class StreamRecorder : public RecordBase {
public:
    void StartRecord() override {
        m_ObjectStream.init();
        RecordBase::StartRecord();
    }
    void StopRecord() override;
    void StopPlayback() override {
        m_ObjectStream.Destroy();
        RecordBase::StopPlayback();
    }

protected:
    /// Logs and plays nothing when the file holds no record.
    bool OpenStream();

    ObjectStream<T> m_ObjectStream;
};

/// A camera's pose and field of view.
class RecordCamera : public StreamRecorder<Record::SerializableCamera> {
public:
    static void Describe(TypeInfo<RecordCamera>& type);

    void StartPlayback() override;
    void StartRecord() override;
    Routine Playback() override;
    void CaptureFrame() override;

private:
    Ref<Camera> m_Camera;
};

/// An object's pose, played onto `PlaybackNode` when one is set.
class RecordTransform : public StreamRecorder<Record::SerializableTransform> {
public:
    Ref<Object> PlaybackNode;

    static void Describe(TypeInfo<RecordTransform>& type);

    void StartPlayback() override;
    Routine Playback() override;
    void CaptureFrame() override;
};

/// A brush recorder that captures nothing, so its file "paint.aper" stays empty.
class RecordBrush : public StreamRecorder<Record::SerializablePaint> {
public:
    static void Describe(TypeInfo<RecordBrush>& type);

    void StartPlayback() override;
    Routine Recording() override;
    Routine Playback() override;

protected:
    void OnWake() override;
};

}  // namespace cw
