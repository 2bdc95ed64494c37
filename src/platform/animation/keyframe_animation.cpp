/*
 * Samples the curves of one named clip in each late update and writes them to the owner's pose and
 * camera. `Play` picks the clip but leaves the clock alone, so a new clip goes on from the old
 * time unless `SetTime` moves it. Each update applies the current time before advancing it, so
 * that a time just set is shown first.
 */
#include "platform/animation/keyframe_animation.h"

#include "platform/render/camera.h"
#include "platform/scene/type_info.h"
#include "platform/scene/world.h"

namespace cw {
namespace {

constexpr std::array<std::string_view, 3> PositionNames{"localPosition.x", "localPosition.y", "localPosition.z"};
constexpr std::array<std::string_view, 4> RotationNames{"localRotation.x", "localRotation.y", "localRotation.z",
                                                        "localRotation.w"};
constexpr std::string_view FieldOfViewName = "field of view";

}  // namespace

REGISTER_COMPONENT(KeyframeAnimation);

void KeyframeAnimation::Describe(TypeInfo<KeyframeAnimation>&) {}

KeyframeAnimation::Clip& KeyframeAnimation::AddClip(std::string_view name) {
    Clip& clip = m_clips[std::string(name)];
    // Emptied in place, so references to an earlier clip of this name stay valid and now see the
    // new one.
    clip.clear();
    return clip;
}

KeyframeAnimation::Clip* KeyframeAnimation::GetClip(std::string_view name) {
    const auto found = m_clips.find(name);
    return found == m_clips.end() ? nullptr : &found->second;
}

void KeyframeAnimation::Play(std::string_view name) {
    if (!GetClip(name)) return LogWarning("{} has no clip '{}'", DebugName(), name);
    m_current = name;
    m_playing = true;
}

float KeyframeAnimation::Length(const Clip& clip) {
    float length = 0;
    for (const auto& [property, curve] : clip) {
        // A curve without keys has no last key to read. With curves that end at 1 and 2.5 the clip
        // lasts 2.5, and the shorter one holds its last value meanwhile.
        if (curve.Length() > 0) length = std::max(length, curve.Keys().back().time);
    }
    return length;
}

void KeyframeAnimation::OnLateUpdate() {
    if (!m_playing) return;
    const Clip* clip = GetClip(m_current);
    if (!clip) return;
    const float length = Length(*clip);
    // `SetTime` takes any value: in a clip of 2 seconds, 5 is applied as 1, and -1 as 0.
    if (length > 0) m_time = std::fmod(std::max(m_time, 0.f), length);
    Apply(*clip, m_time);
    m_time += DeltaTime();
    // Wraps again so that `Time` stays below the length between updates: 1.75 plus 0.5 in a clip
    // of 2 seconds leaves 0.25.
    if (length > 0 && m_time >= length) m_time = std::fmod(m_time, length);
}

void KeyframeAnimation::Apply(const Clip& clip, float time) {
    // Starts from the present pose, which supplies the value of each property that has no keys.
    Pose pose = Owner().LocalPose();
    const auto value = [&](std::string_view name, float fallback) {
        const auto found = clip.find(name);
        return found == clip.end() || found->second.Length() == 0 ? fallback : found->second.Evaluate(time);
    };
    for (int axis = 0; axis < 3; ++axis) pose.position[axis] = value(PositionNames[axis], pose.position[axis]);
    // The constructor takes w first, while the names list it last.
    const Quat turn{value(RotationNames[3], pose.rotation.w), value(RotationNames[0], pose.rotation.x),
                    value(RotationNames[1], pose.rotation.y), value(RotationNames[2], pose.rotation.z)};
    // Curves evaluated one by one do not keep a quaternion at unit length. If the length is zero,
    // infinite or NaN, the old rotation stays.
    if (const float length = glm::length(turn); std::isnormal(length)) pose.rotation = turn / length;
    Owner().SetLocalPose(pose);
    if (Camera* camera = Owner().Get<Camera>(); camera && clip.contains(FieldOfViewName)) {
        camera->FieldOfView = value(FieldOfViewName, camera->FieldOfView);
    }
}

}  // namespace cw
