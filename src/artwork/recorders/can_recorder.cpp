/*
 * Records a spray can into one list and replays that list onto a second can. RecordPose and
 * RecordBrushStroke append entries to Poses, and OnUpdate consumes one entry a frame while
 * isPlaying is set. Both kinds of entry share the list's order, so a colour change takes up a
 * frame of the replay just as a pose does.
 */
#include "artwork/recorders/can_recorder.h"

#include "paint/can/spray_can.h"
#include "platform/headset/headset.h"
#include "platform/scene/type_info.h"

namespace cw {

REGISTER_COMPONENT(CWVR_Recorder);
REGISTER_COMPONENT(CWVR_PlaybackRig);

void CWVR_PlaybackRig::Describe(TypeInfo<CWVR_PlaybackRig>& type) {
    type.Field("Head", &CWVR_PlaybackRig::Head)
        .Field("LHand", &CWVR_PlaybackRig::LHand)
        .Field("RHand", &CWVR_PlaybackRig::RHand)
        .Field("LeftCan", &CWVR_PlaybackRig::LeftCan)
        .Field("RightCan", &CWVR_PlaybackRig::RightCan);
}

void CWVR_Recorder::Describe(TypeInfo<CWVR_Recorder>& type) {
    type.Field("Spraycan", &CWVR_Recorder::Spraycan)
        .Field("PlaybackSpraycan", &CWVR_Recorder::PlaybackSpraycan)
        .Operation("RecordPose", &CWVR_Recorder::RecordPose)
        .Operation("Play", &CWVR_Recorder::Play)
        .Operation("Stop", &CWVR_Recorder::Stop);
}

// pseidx grows with each push into Poses, so it equals the list's size. Both recording methods ask
// here before they append.
bool CWVR_Recorder::IsFull() {
    if (pseidx < Capacity) return false;
    LogWarning("{} is full: {} poses are all it keeps", DebugName(), Capacity);
    return true;
}

void CWVR_Recorder::RecordPose() {
    // Without a can of its own it follows the player's.
    const Ref<SprayCan> recorded = Spraycan ? Spraycan : Ref<SprayCan>(SprayCan::Local());
    if (!recorded || IsFull()) return;
    const Object& can = recorded->Owner();
    CWVR_PoseStroke pose;
    pose.RootPosition = SerializableVector3(can.Position());
    pose.RootRotation = SerializableQuaternion(can.Rotation());
    Poses.push_back(pose);
    ++pseidx;
}

void CWVR_Recorder::RecordBrushStroke(SprayCan& sprayCan, bool /*isPrimary*/) {
    if (IsFull()) return;
    CWVR_PoseStroke stroke;
    stroke.isStroke = true;
    stroke.Color = sprayCan.GetColorVec3();
    stroke.MetallicValue = sprayCan.GetMetallicValue();
    Poses.push_back(stroke);
    ++pseidx;
}

// Without reset it resumes at the entry where Stop(false) left frameIdx. The check for an empty
// list matters because OnUpdate indexes Poses without one.
void CWVR_Recorder::Play(bool reset) {
    if (pseidx == 0) return;
    isPlaying = true;
    if (reset) frameIdx = 0;
}

void CWVR_Recorder::Stop(bool reset) {
    isPlaying = false;
    if (reset) frameIdx = 0;
}

void CWVR_Recorder::OnUpdate() {
    if (isPlaying && PlaybackSpraycan) {
        const CWVR_PoseStroke& pose = Poses[frameIdx];
        // A colour change carries no pose: the can stays where the last pose put it.
        if (!pose.isStroke) {
            PlaybackSpraycan->Owner().SetWorldPose({Vec3(pose.RootPosition), Quat(pose.RootRotation)});
        }
        PlaybackSpraycan->Spray(1, false);
        // With three entries frameIdx goes 0, 1, 2, and the step to 3 ends the replay. The index
        // returns to 0, so a later Play(false) starts over.
        if (++frameIdx >= pseidx) {
            frameIdx = 0;
            isPlaying = false;
            PlaybackSpraycan->Spray(0, false);
        }
    }
    if (Service<Headset>().Keyboard(Key::R).pressed) Play(false);
}

}  // namespace cw
