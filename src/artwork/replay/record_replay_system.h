#pragma once

#include "artwork/records/object_stream.h"
#include "artwork/replay/pose_figure.h"

namespace cw {

class PaintTexture;

/// Records every brush of the player's can with the player's pose, and has a figure paint the piece again, a brush a
/// frame. Before that it puts the wall aside, so that the player can have it back.
class RecordReplaySystem : public PoseFigure, public SceneWide<RecordReplaySystem> {
public:
    /// Goes round for ever over what is on the wall; otherwise it clears the wall and plays once.
    bool Loop = true;

    static void Describe(TypeInfo<RecordReplaySystem>& type);

    /// Drops the recording so far.
    void StartRecording();
    /// Writes the recording so far into a save folder, and goes on recording.
    Task<Result<void>> SaveRecording(Path path);
    /// Goes on from a save folder's recording, or from none.
    void LoadRecording(const Path& path);
    /// While the room service is connected, the recording goes on across levels and loaded pieces.
    static bool RecordsAcrossPieces();

    /// Something was painted here since the recording began, and there is a wall to play it on.
    bool HasSomethingToPlay() const;
    void StartPlayback();
    void StopPlayback();
    /// Brings back what was put aside of this wall, if anything.
    void RestorePaint();
    bool IsPlaying() const { return m_playback.IsRunning(); }

private:
    void OnStart() override { Run(Attach()); }
    Routine Attach();
    void SprayCan_OnBrushAdded(float pressure, Color color, float metallic, int capIndex, bool isFirst);
    void ForgetWall();

    Routine PutAsideAndPlay();
    Task<bool> PutAside();
    Routine PlayThrough();
    void Respray(const Record::SerializablePaint& brush);
    Routine Restore();

    ObjectStream<Record::SerializablePose> m_ObjectStream;
    RoutineHandle m_playback;
    Ref<PaintTexture> m_putAside;  ///< The wall whose paint is in the "temp" folder.
    bool isCurrentSavedBeforePlayback = false;
};

}  // namespace cw
