#pragma once

#include <functional>

#include "artwork/records/object_stream.h"
#include "artwork/replay/pose_figure.h"

namespace cw {

class SprayCanAudio;

/// Hands `listener` every brush that any painter adds to the level's wall from now on, as the wall received it, with
/// its metallic value beside it: what goes into the pressure slot differs by recorder.
void ListenToBrushes(Component& listener, std::function<void(Record::SerializablePaint brush, float metallic)> onBrush);
/// Stops handing them.
void StopListeningToBrushes(Component& listener);

/// A file of the level's save folder that does not exist yet, named by the time.
Path NewPoseRecordingPath();
/// Appends the local player's pose with `paint`. A brush that opens the recording or follows a frame without one
/// begins a stroke, as playing that frame ends the stroke before it.
void RecordPlayerPose(ObjectStream<Record::SerializablePose>& stream, Record::SerializablePaint paint);
/// A frame of a pose recording in which no brush came.
bool IsEmptyFrame(const Record::SerializablePaint& paint);
/// Moves the recording into `file`; the stream is closed afterwards.
void KeepPoseRecording(ObjectStream<Record::SerializablePose>& stream, const Path& file);

/// A figure that re-enacts a pose recording, a record a frame, and paints its brushes onto the wall as its own
/// painter. It glides into the first pose when asked to, and either goes round again or says it has finished.
class PosePlayback : public PoseFigure {
public:
    Ref<cw::SprayCanAudio> SprayCanAudio;
    int UniquePlayerID = 100;  ///< The painter of its brushes.
    float blendTime = 0.5f;    ///< Seconds of gliding into the first pose.
    bool LoopAnim = false;
    bool requiresBlend = false;

    /// Only at the end of a playback that does not go round.
    Event<> OnAnimationFinished;

    static void Describe(TypeInfo<PosePlayback>& type);

    void LoadAndPlaybackAsset(ByteView bytes, bool loop, bool blend);
    void LoadAndPlayback(const Path& filename, bool loop, bool blend);
    /// Goes through a file of the scratch folder, as a recording on disk does.
    void LoadAssetRecording(ByteView bytes);
    /// A file that cannot be read leaves an empty recording, which plays nothing.
    void LoadRecording(const Path& filename);

    /// From the first record.
    void StartPlayback();
    void StopPlayback();
    bool IsPlaying() const { return isPlaying; }
    int64_t Frame() const { return frame; }

protected:
    /// Hidden, with an empty recording, until something plays.
    void OnWake() override;
    /// What the can shows and sounds like at that pressure, besides its hiss.
    virtual void ShowSpraying(float /*pressure*/) {}

    ObjectStream<Record::SerializablePose> m_ObjectStream;

private:
    Routine Playback();
    Routine BlendInto(Record::SerializablePose pose);
    void Paint(const Record::SerializablePaint& brush);

    bool isPlaying = false;
    int64_t frame = 0;
    /// Only the playback: stopping it leaves the component's other routines, such as its start, running.
    RoutineHandle m_playback;
    /// The last record played was a frame without a brush, which ends the stroke on the wall.
    bool m_strokeEnded = true;
};

}  // namespace cw
