#pragma once

#include "artwork/records/animation_clip.h"
#include "platform/scene/component.h"
#include "platform/scene/raw_bytes.h"

namespace cw {

class KeyframeAnimation;

using CWVR_Animation::_AnimationClip;

/// An object whose motion the recorder keys. A component gets a key only when it has moved by more than its threshold
/// since its last key, so the seven curves keep keys at different times.
class CWVR_RecordNode : public Component {
public:
    float posKeyDistance = 0.1f;
    float rotKeyDistance = 0.1f;
    bool IsLocalTransform = true;  ///< Otherwise the position is keyed in the world; the rotation is always local.

    static void Describe(TypeInfo<CWVR_RecordNode>& type);

    void AddKey(float time);
    _AnimationClip GetTransformAnim() const;
    /// Adds the clip's keys and binds the curves for playing. A clip with fewer than seven curves is logged and left.
    void Load(const _AnimationClip& clip);
    void Play();

private:
    void OnWake() override;

    Ref<KeyframeAnimation> anim;
    std::array<AnimationCurve, 7> m_curves;
    std::array<float, 7> m_last{};
};

/// Keys its nodes while recording, keeps all of them in the developer file "testanim.anim", and plays them back.
/// Driven from a desk: Space starts and stops, Down saves, Up loads, Left plays.
class CWVR_AnimationRecorder : public Component {
public:
    std::vector<Ref<CWVR_RecordNode>> RecordNodes;
    Asset<RawBytes> AnimationToPlay;

    static void Describe(TypeInfo<CWVR_AnimationRecorder>& type);

    void StartRecording() { m_IsRecording = true; }
    void StopRecording() { m_IsRecording = false; }
    bool IsRecording() const { return m_IsRecording; }
    void AddKey();
    Routine SaveAsync();
    /// A file that is missing or does not decode is logged and changes nothing.
    Routine LoadAsync(Path filename);
    void Play();
    float Time() const { return m_Time; }

    static Path AnimationFile();

private:
    void OnStart() override;
    void OnUpdate() override;
    void Apply(const std::vector<_AnimationClip>& clips);

    std::vector<_AnimationClip> TransformAnims;
    float m_Time = 0;
    bool m_IsRecording = false;
};

}  // namespace cw
