/*
 * Records how a set of objects moves and plays it back. Each recorder node keeps seven curves for
 * its own object, three for position and four for rotation, and the recorder drives the nodes with
 * one shared clock. Saving collects a clip from each node into one list and writes it to a file;
 * loading reads such a list, gives each clip to the nodes whose object has its name, and plays
 * them. An animation assigned to the recorder goes the same way at the start.
 */
#include "artwork/recorders/animation_recorder.h"

#include "artwork/recorders/developer_folder.h"
#include "platform/animation/keyframe_animation.h"
#include "platform/headset/headset.h"
#include "platform/scene/type_info.h"
#include "platform/scene/world.h"
#include "player/shared/serialization.h"

namespace cw {
namespace {

using CWVR_Animation::_AnimationCurve;
using CWVR_Animation::TransformProperties;

using ClipList = std::vector<_AnimationClip>;

}  // namespace

REGISTER_COMPONENT(CWVR_RecordNode);
REGISTER_COMPONENT(CWVR_AnimationRecorder);

void CWVR_RecordNode::Describe(TypeInfo<CWVR_RecordNode>& type) {
    type.Field("posKeyDistance", &CWVR_RecordNode::posKeyDistance)
        .Field("rotKeyDistance", &CWVR_RecordNode::rotKeyDistance)
        .Field("IsLocalTransform", &CWVR_RecordNode::IsLocalTransform)
        .Operation("Play", &CWVR_RecordNode::Play);
}

void CWVR_RecordNode::OnWake() {
    anim = Owner().Get<KeyframeAnimation>();
    if (!anim) anim = &Owner().Add<KeyframeAnimation>();
    // The clip is filed under the object's name, and Load and Play look it up by that name again,
    // so the object must not be renamed after this.
    anim->AddClip(Owner().Name());
}

void CWVR_RecordNode::AddKey(float time) {
    // The setting affects the position only; the rotation is taken as local in both cases.
    const Vec3 position = IsLocalTransform ? Owner().LocalPosition() : Owner().Position();
    const Quat rotation = Owner().LocalRotation();
    const std::array<float, 7> values{position.x, position.y, position.z, rotation.x,
                                      rotation.y, rotation.z, rotation.w};
    for (size_t i = 0; i < values.size(); ++i) {
        const float threshold = i < 3 ? posKeyDistance : rotKeyDistance;
        // Compares with the last value that was keyed, not with the last frame, so slow drift
        // still adds up to a key. With a threshold of 0.01 and steps of 0.004, the offsets 0.004
        // and 0.008 are skipped and 0.012 is keyed. Each component is judged alone, so the seven
        // curves can have different numbers of keys.
        if (std::abs(values[i] - m_last[i]) <= threshold) continue;
        m_curves[i].AddKey({.time = time, .value = values[i]});
        m_last[i] = values[i];
    }
}

_AnimationClip CWVR_RecordNode::GetTransformAnim() const {
    _AnimationClip clip{Owner().Name(), {}};
    for (size_t i = 0; i < m_curves.size(); ++i) {
        clip.AnimCurves.push_back(_AnimationCurve::From("Transform", std::string(TransformProperties[i]), m_curves[i]));
    }
    return clip;
}

void CWVR_RecordNode::Load(const _AnimationClip& clip) {
    // The loop below indexes seven curves, so a shorter clip is refused before anything is
    // changed; extra curves are ignored.
    if (clip.AnimCurves.size() < m_curves.size()) {
        return LogError("The clip of {} holds {} curves of 7", Owner().Name(), clip.AnimCurves.size());
    }
    for (size_t i = 0; i < m_curves.size(); ++i) clip.AnimCurves[i].AddTo(m_curves[i]);
    KeyframeAnimation::Clip& bound = *anim->GetClip(Owner().Name());
    for (size_t i = 0; i < m_curves.size(); ++i) bound[std::string(TransformProperties[i])] = m_curves[i];
}

void CWVR_RecordNode::Play() {
    anim->Play(Owner().Name());
}

void CWVR_AnimationRecorder::Describe(TypeInfo<CWVR_AnimationRecorder>& type) {
    type.Field("RecordNodes", &CWVR_AnimationRecorder::RecordNodes)
        .Field("AnimationToPlay", &CWVR_AnimationRecorder::AnimationToPlay)
        .Operation("StartRecording", &CWVR_AnimationRecorder::StartRecording)
        .Operation("StopRecording", &CWVR_AnimationRecorder::StopRecording)
        .Operation("SaveAsync", &CWVR_AnimationRecorder::SaveAsync)
        .Operation("Play", &CWVR_AnimationRecorder::Play);
}

Path CWVR_AnimationRecorder::AnimationFile() {
    return DeveloperFile("testanim.anim");
}

void CWVR_AnimationRecorder::OnStart() {
    if (!AnimationToPlay) return;
    Result<ClipList> clips = Helpers::DeserializeObject<ClipList>(AnimationToPlay->Bytes());
    // On a decoding failure nothing is applied or played.
    if (!clips) return LogError("{} does not decode: {}", AnimationToPlay->Name(), clips.Message());
    TransformAnims = std::move(*clips);
    Apply(TransformAnims);
    Play();
}

void CWVR_AnimationRecorder::OnUpdate() {
    const auto pressed = [](Key key) { return Service<Headset>().Keyboard(key).pressed; };
    // The toggle leaves m_Time alone, so a pause leaves no gap: stopped at 3 seconds, the
    // recording goes on from 3.
    if (pressed(Key::Space)) m_IsRecording = !m_IsRecording;
    if (m_IsRecording) {
        // The clock moves before the keys are taken, so with frames of 0.02 seconds a recording
        // from 0 has its first keys at 0.02.
        m_Time += DeltaTime();
        AddKey();
    }
    if (pressed(Key::Down)) Run(SaveAsync());
    if (pressed(Key::Up)) Run(LoadAsync(AnimationFile()));
    if (pressed(Key::Left)) Play();
}

void CWVR_AnimationRecorder::AddKey() {
    for (const Ref<CWVR_RecordNode>& node : RecordNodes) {
        if (node) node->AddKey(m_Time);
    }
}

Routine CWVR_AnimationRecorder::SaveAsync() {
    for (const Ref<CWVR_RecordNode>& node : RecordNodes) {
        if (node) TransformAnims.push_back(node->GetTransformAnim());
    }
    LogInfo("Saving Animation");
    const Path file = AnimationFile();
    // The list is serialised before the job starts, so the job works on its own bytes while the
    // nodes can go on recording.
    const Result<void> saved = co_await StartJob(WriteFileAtomically, file, Helpers::SerializeObject(TransformAnims));
    if (!saved) {
        LogError("The animation was not kept: {}", saved.Message());
        co_return;
    }
    LogInfo("Animation Saved");
    LogInfo("{}", file.string());
    co_await EndOfFrame();
}

Routine CWVR_AnimationRecorder::LoadAsync(Path filename) {
    LogInfo("Loading playback Async");
    LogInfo("Loading paint replay data");
    Result<ClipList> clips = co_await StartJob(Helpers::DeserializeFile<ClipList>, filename);
    // A file that cannot be read or decoded leaves the clips held so far as they are, and nothing
    // starts to play.
    if (!clips) {
        LogError("The animation {} was not loaded: {}", filename.string(), clips.Message());
        co_return;
    }
    TransformAnims = std::move(*clips);
    Apply(TransformAnims);
    Play();
}

void CWVR_AnimationRecorder::Apply(const std::vector<_AnimationClip>& clips) {
    for (const _AnimationClip& clip : clips) {
        for (const Ref<CWVR_RecordNode>& node : RecordNodes) {
            // Matches by name and not by position in the list, so the order of the nodes may
            // differ from the one at saving. A clip that no node matches is passed over, and nodes
            // with the same name all receive it.
            if (node && clip.ObjectName == node->Owner().Name()) node->Load(clip);
        }
    }
}

void CWVR_AnimationRecorder::Play() {
    for (const Ref<CWVR_RecordNode>& node : RecordNodes) {
        if (node) node->Play();
    }
}

}  // namespace cw
