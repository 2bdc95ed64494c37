/*
 * Edits, plays and stores a camera path. The eight curves in m_curves are what the key operations
 * change; RefreshCurves hands them to the clip that the animation component plays. Callers pass
 * normalised times, which are multiplied by AnimDuration, while m_Time and the keys are in
 * seconds. When keys are deleted, cleared or loaded, the editor room is asked to redraw its
 * markers from the first curve. Saving and loading leave the file work to jobs, and curves are
 * matched by their position in the file.
 */
#include "artwork/editor_room/keyframe_anim.h"

#include "artwork/editor_room/editor_room.h"
#include "artwork/storage/headset_storage.h"
#include "platform/animation/keyframe_animation.h"
#include "platform/core/folders.h"
#include "platform/core/jobs.h"
#include "platform/headset/headset.h"
#include "platform/render/camera.h"
#include "platform/scene/type_info.h"
#include "player/shared/helpers.h"
#include "player/shared/serialization.h"

namespace cw {
namespace {

using CWVR_Animation::_AnimationClip;
using CWVR_Animation::_AnimationCurve;

constexpr std::string_view ClipName = "AnimClip";
constexpr size_t CurveCount = 8;
constexpr size_t FieldOfViewCurve = 7;

// The folder comes first, as the write needs it to exist; if it cannot be made, that failure is
// returned and nothing is written.
Result<void> WritePath(Path file, Bytes bytes) {
    if (const Result<void> folder = CreateFolders(file.parent_path()); !folder) return folder;
    return WriteFileAtomically(file, bytes);
}

Result<_AnimationClip> ReadPath(Path file) {
    Result<_AnimationClip> clip = Helpers::DeserializeFile<_AnimationClip>(std::move(file));
    if (!clip) return clip;
    // LoadAsync indexes the first eight curves without checking, so a shorter file has to fail
    // here. Further curves are let through and ignored.
    if (clip->AnimCurves.size() < CurveCount) {
        return Failure("it holds {} curves of {}", clip->AnimCurves.size(), CurveCount);
    }
    return clip;
}

}  // namespace

REGISTER_COMPONENT(CWVR_KeyframeAnim);

void CWVR_KeyframeAnim::Describe(TypeInfo<CWVR_KeyframeAnim>& type) {
    type.Field("Cam", &CWVR_KeyframeAnim::Cam)
        .Field("AnimDuration", &CWVR_KeyframeAnim::AnimDuration)
        .Operation("DeleteKey", &CWVR_KeyframeAnim::DeleteKey)
        .Operation("New", &CWVR_KeyframeAnim::New)
        .Operation("Save", &CWVR_KeyframeAnim::Save)
        .Operation("Load", &CWVR_KeyframeAnim::Load)
        .Operation("Play", &CWVR_KeyframeAnim::Play)
        .Operation("Stop", &CWVR_KeyframeAnim::Stop)
        .Operation("NextKeyframe", &CWVR_KeyframeAnim::NextKeyframe)
        .Operation("PrevKeyframe", &CWVR_KeyframeAnim::PrevKeyframe);
}

Path CWVR_KeyframeAnim::PathFile() {
    return CWVR_IO_Android::RootPath() / "CameraPaths" / (Helpers::GetSceneName() + ".path");
}

void CWVR_KeyframeAnim::OnWake() {
    anim = Owner().Get<KeyframeAnimation>();
    if (!anim) anim = &Owner().Add<KeyframeAnimation>();
    anim->AddClip(ClipName);
}

void CWVR_KeyframeAnim::OnUpdate() {
    if (Service<Headset>().Keyboard(Key::Up).pressed) Play();
}

// Samples the object's local pose and the camera's field of view as they are now, or 0 for the
// latter without a camera. The new key goes to the given time, but the key removed first is the
// one at m_Time: with the slider at 0.25 of 60 seconds, both are 15.
void CWVR_KeyframeAnim::AddKey(float time) {
    ReplaceKey();
    const Pose pose = Owner().LocalPose();
    const std::array<float, CurveCount> values{pose.position.x, pose.position.y,           pose.position.z,
                                               pose.rotation.x, pose.rotation.y,           pose.rotation.z,
                                               pose.rotation.w, Cam ? Cam->FieldOfView : 0};
    for (size_t i = 0; i < CurveCount; ++i) m_curves[i].AddKey({.time = time * AnimDuration, .value = values[i]});
    RefreshCurves();
}

void CWVR_KeyframeAnim::ReplaceKey() {
    LogInfo("Replacing Key {}", m_Time);
    const std::span keys = m_curves[0].Keys();
    // Only an exactly equal time counts, so a key a fraction of a second away stays.
    const auto match = std::ranges::find(keys, m_Time, &Keyframe::time);
    if (match == keys.end()) return;
    const size_t index = match - keys.begin();
    // One index fits all eight curves because AddKey and this method add and remove keys in all of
    // them together.
    for (AnimationCurve& curve : m_curves) curve.RemoveKey(index);
}

void CWVR_KeyframeAnim::DeleteKey() {
    ReplaceKey();
    RedrawMarkers();
    RefreshCurves();
}

void CWVR_KeyframeAnim::New() {
    anim->AddClip(ClipName);
    m_curves = {};
    // With the curves now empty, this takes away the old markers and adds none.
    RedrawMarkers();
}

// Needs the clip that OnWake adds, since the lookup is dereferenced unchecked. Play calls this
// first, so playback starts from the latest curves.
void CWVR_KeyframeAnim::RefreshCurves() {
    KeyframeAnimation::Clip& clip = *anim->GetClip(ClipName);
    for (size_t i = 0; i < CWVR_Animation::TransformProperties.size(); ++i) {
        clip[std::string(CWVR_Animation::TransformProperties[i])] = m_curves[i];
    }
    clip[std::string(CWVR_Animation::FieldOfView)] = m_curves[FieldOfViewCurve];
}

void CWVR_KeyframeAnim::RedrawMarkers() const {
    if (const Ref<EditorRoom> room = EditorRoom::Instance()) room->SetupKeyframes(m_curves[0]);
}

void CWVR_KeyframeAnim::Play() {
    RefreshCurves();
    anim->Play(ClipName);
    anim->SetTime(m_Time);
}

void CWVR_KeyframeAnim::Stop() {
    // Remembers where playback had got to, so that the next Play resumes there.
    m_Time = anim->Time();
    anim->Stop();
}

bool CWVR_KeyframeAnim::IsPlaying() const {
    return anim && anim->IsPlaying();
}

float CWVR_KeyframeAnim::NormalizedTime() const {
    return anim ? anim->Time() / AnimDuration : 0;
}

Routine CWVR_KeyframeAnim::SetTime(float time) {
    m_Time = time * AnimDuration;
    const std::span keys = m_curves[0].Keys();
    if (keys.empty()) {
        LogInfo("{}", std::string(37, '*'));
        co_return;
    }
    if (m_Time > keys.back().time || m_Time < keys.front().time) {
        anim->SetTime(m_Time);
        Stop();
        // Stop has just overwritten m_Time with the animation's own time, so the requested time is
        // put back.
        m_Time = time * AnimDuration;
        co_return;
    }
    const bool wasPlaying = anim->IsPlaying();
    anim->SetTime(m_Time);
    // A running animation shows the new pose by itself. This also covers a second call during the
    // wait below: it only moves the time, and the first call does the stopping.
    if (wasPlaying) co_return;
    // Plays for one frame so that the pose at this time gets applied, then stops. It calls the
    // component's Stop directly, because this class's own would overwrite m_Time, which may hold a
    // newer slider position by then.
    anim->Play(ClipName);
    co_await EndOfFrame();
    anim->Stop();
    anim->SetTime(m_Time);
}

void CWVR_KeyframeAnim::NextKeyframe() {
    const std::span keys = m_curves[0].Keys();
    // Relies on the keys being in time order, so the first later one is the nearest. With keys at
    // 0, 15 and 30 and the time at 15, this finds 30, and the slider goes to 0.5 of 60 seconds.
    const auto next = std::ranges::find_if(keys, [this](const Keyframe& key) { return key.time > m_Time; });
    if (next == keys.end()) return;
    const float time = GetNormalizedTime(next->time);
    Run(SetTime(time));
    if (const Ref<EditorRoom> room = EditorRoom::Instance()) room->UpdateSlider(time);
}

void CWVR_KeyframeAnim::PrevKeyframe() {
    const std::span keys = m_curves[0].Keys();
    // Searching backwards makes the first earlier key the nearest one: from 30 it finds 15, not 0.
    const auto previous =
        std::ranges::find_if(keys.rbegin(), keys.rend(), [this](const Keyframe& key) { return key.time < m_Time; });
    if (previous == keys.rend()) return;
    const float time = GetNormalizedTime(previous->time);
    Run(SetTime(time));
    if (const Ref<EditorRoom> room = EditorRoom::Instance()) room->UpdateSlider(time);
}

std::vector<float> CWVR_KeyframeAnim::GetKeyframeTimes() const {
    std::vector<float> times;
    for (const Keyframe& key : m_curves[0].Keys()) times.push_back(key.time);
    return times;
}

_AnimationClip CWVR_KeyframeAnim::GetAnimationClip() const {
    _AnimationClip clip;
    for (size_t i = 0; i < CWVR_Animation::TransformProperties.size(); ++i) {
        clip.AnimCurves.push_back(
            _AnimationCurve::From("Transform", std::string(CWVR_Animation::TransformProperties[i]), m_curves[i]));
    }
    // Field of view must come last, at index 7, because loading goes by position and not by name.
    clip.AnimCurves.push_back(
        _AnimationCurve::From("Camera", std::string(CWVR_Animation::FieldOfView), m_curves[FieldOfViewCurve]));
    return clip;
}

Routine CWVR_KeyframeAnim::SaveAsync() {
    LogInfo("Saving Animation");
    const Path file = PathFile();
    // The curves are serialised before the job starts, so keys edited while it writes do not
    // affect the file.
    const Result<void> saved = co_await StartJob(WritePath, file, Helpers::SerializeObject(GetAnimationClip()));
    if (saved) {
        LogInfo("Camera path saved to : {}", file.string());
    } else {
        LogError("The camera path could not be saved: {}", saved.Message());
    }
}

Routine CWVR_KeyframeAnim::LoadAsync() {
    LogInfo("Loading playback Async");
    LogInfo("Loading paint replay data");
    const Path file = PathFile();
    const Result<_AnimationClip> loaded = co_await StartJob(ReadPath, file);
    if (!loaded) {
        LogError("The camera path {} was not loaded: {}", file.string(), loaded.Message());
        co_return;
    }
    for (size_t i = 0; i < CurveCount; ++i) loaded->AnimCurves[i].AddTo(m_curves[i]);
    RedrawMarkers();
    Play();
}

}  // namespace cw
