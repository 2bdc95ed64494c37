#pragma once

#include <map>

#include "platform/animation/curve.h"
#include "platform/scene/component.h"

namespace cw {

class Camera;

/// Plays clips of curves bound by property name to its own object: "localPosition.x" to ".z" and "localRotation.x" to
/// ".w" of its transform, and "field of view" of its `Camera`. A playing clip goes round over its length, from 0 to
/// its latest key. The four rotation components are normalised before they are applied.
class KeyframeAnimation : public Component {
public:
    using Clip = std::map<std::string, AnimationCurve, std::less<>>;

    static void Describe(TypeInfo<KeyframeAnimation>& type);

    /// Replaces a clip of that name.
    Clip& AddClip(std::string_view name);
    Clip* GetClip(std::string_view name);

    /// From the current play time. A name without a clip is logged.
    void Play(std::string_view name);
    void Stop() { m_playing = false; }
    bool IsPlaying() const { return m_playing; }
    /// Seconds into the clip, within its length while it plays.
    float Time() const { return m_time; }
    void SetTime(float seconds) { m_time = seconds; }

    static float Length(const Clip& clip);

private:
    void OnLateUpdate() override;
    void Apply(const Clip& clip, float time);

    std::map<std::string, Clip, std::less<>> m_clips;
    std::string m_current;
    bool m_playing = false;
    float m_time = 0;
};

}  // namespace cw
