#pragma once

#include "artwork/records/animation_clip.h"
#include "platform/animation/curve.h"
#include "platform/scene/component.h"

namespace cw {

class Camera;
class KeyframeAnimation;

/// A camera path: eight curves (position, the four rotation components, field of view) of the object it sits on and
/// of `Cam`, over a timeline of `AnimDuration` seconds. Every key operation acts on all eight curves at once, so the
/// position's x curve serves as the timeline. Each level keeps one path in the data folder.
class CWVR_KeyframeAnim : public Component {
public:
    Ref<Camera> Cam;
    float AnimDuration = 60;  ///< Seconds; the room's slider runs from 0 to 1 over it.

    static void Describe(TypeInfo<CWVR_KeyframeAnim>& type);

    /// At the normalised `time`, after taking away a key at the path's current time.
    void AddKey(float time);
    /// Takes away the key at the path's current time, if there is one there.
    void ReplaceKey();
    void DeleteKey();
    /// An empty path.
    void New();
    void Play();
    void Stop();
    bool IsPlaying() const;
    float NormalizedTime() const;
    float GetNormalizedTime(float time) const { return time / AnimDuration; }
    /// Moves the camera to the normalised time, and shows the pose there when the path is not playing.
    Routine SetTime(float time);
    void NextKeyframe();
    void PrevKeyframe();
    std::vector<float> GetKeyframeTimes() const;
    CWVR_Animation::_AnimationClip GetAnimationClip() const;
    void Save() { Run(SaveAsync()); }
    void Load() { Run(LoadAsync()); }

    float Time() const { return m_Time; }
    /// Where this level's path is kept.
    static Path PathFile();

private:
    void OnWake() override;
    void OnUpdate() override;
    void RefreshCurves();
    void RedrawMarkers() const;
    Routine SaveAsync();
    Routine LoadAsync();

    Ref<KeyframeAnimation> anim;
    std::array<AnimationCurve, 8> m_curves;  ///< x, y, z, rotation x, y, z, w, field of view.
    float m_Time = 0;
};

}  // namespace cw
