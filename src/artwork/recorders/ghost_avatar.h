#pragma once

#include "artwork/recorders/pose_playback.h"
#include "platform/scene/raw_bytes.h"

namespace cw {

/// Records the local player from shortly after the level starts: a record a frame, and one more for each brush that
/// any painter adds. The pressure slot holds the dominant trigger, which a ghost paints back as its metallic value.
class AvatarRecorder : public Component, public SceneWide<AvatarRecorder> {
public:
    bool AutoStartRecording = true;

    static void Describe(TypeInfo<AvatarRecorder>& type);

    void StartRecording();
    /// Into the level's save folder, named by the time. The recording ends with it.
    void SaveRecording();
    void SaveRecording(const Path& filename);
    bool IsRecording() const { return isRecording; }

private:
    void OnStart() override { Run(ComeAlive()); }
    void OnUpdate() override;
    void OnDestroy() override;
    Routine ComeAlive();
    void RecordPose(Record::SerializablePaint paint);

    ObjectStream<Record::SerializablePose> m_ObjectStream;
    bool brushLastFrame = false;
    bool isRecording = false;
};

/// A recorded player haunting a level: it plays its recording over and over from the level's start, spraying as the
/// player did.
class AvatarPlayback : public PosePlayback {
public:
    Asset<RawBytes> PlaybackFile;

    static void Describe(TypeInfo<AvatarPlayback>& type);

private:
    void OnStart() override { Run(ComeAlive()); }
    Routine ComeAlive();
    void ShowSpraying(float pressure) override;
};

}  // namespace cw
