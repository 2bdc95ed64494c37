#pragma once

#include "platform/scene/component.h"
#include "player/shared/serializable.h"

namespace cw {

class SprayCan;

/// Keeps poses of a can in memory, one for each call, and replays them on a second can, a pose a frame, spraying at
/// full pressure. It holds at most `Capacity` poses; once full it records no more.
class CWVR_Recorder : public Component, public SceneWide<CWVR_Recorder> {
public:
    static constexpr int Capacity = 60000;

    struct CWVR_Pose {
        SerializableVector3 RootPosition;
        SerializableQuaternion RootRotation;
        bool isStroke = false;  ///< A colour change, which carries no pose.
    };
    struct CWVR_PoseStroke : CWVR_Pose {
        SerializableVector3 Color;
        float MetallicValue = 0;
        int Cap = 0;
    };

    Ref<SprayCan> Spraycan;  ///< The player's when none is set.
    Ref<SprayCan> PlaybackSpraycan;

    static void Describe(TypeInfo<CWVR_Recorder>& type);

    void RecordPose();
    void RecordBrushStroke(SprayCan& sprayCan, bool isPrimary);
    /// Without any pose it does nothing.
    void Play(bool reset);
    void Stop(bool reset);
    bool IsPlaying() const { return isPlaying; }
    int Count() const { return pseidx; }
    int FrameIndex() const { return frameIdx; }

private:
    void OnUpdate() override;
    bool IsFull();

    std::vector<CWVR_PoseStroke> Poses;
    int pseidx = 0;
    bool isPlaying = false;
    int frameIdx = 0;
};

/// Names the parts of a replay rig for the can recorder's scenes. It has no behaviour.
class CWVR_PlaybackRig : public Component, public SceneWide<CWVR_PlaybackRig> {
public:
    Ref<Object> Head, LHand, RHand;
    Ref<SprayCan> LeftCan, RightCan;

    static void Describe(TypeInfo<CWVR_PlaybackRig>& type);
};

}  // namespace cw
