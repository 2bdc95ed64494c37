#include "artwork/replay/pose_figure.h"

#include "paint/can/spray_can.h"
#include "platform/animation/animator.h"
#include "platform/render/camera.h"
#include "platform/scene/type_info.h"
#include "player/input/controller.h"
#include "player/rig/player.h"

namespace cw {
namespace {

/// Metres between the figure's eyes and the player's within which its head would be seen from inside.
constexpr float HeadReach = 0.3f;

}  // namespace

void PoseFigure::Describe(TypeInfo<PoseFigure>& type) {
    type.Field("ReplayPlayer", &PoseFigure::ReplayPlayer)
        .Field("ReplayLeftHand", &PoseFigure::ReplayLeftHand)
        .Field("ReplayRightHand", &PoseFigure::ReplayRightHand)
        .Field("ReplayHead", &PoseFigure::ReplayHead)
        .Field("ReplayLHandAnimator", &PoseFigure::ReplayLHandAnimator)
        .Field("ReplayRHandAnimator", &PoseFigure::ReplayRHandAnimator)
        .Field("SprayCanLHandAttach", &PoseFigure::SprayCanLHandAttach)
        .Field("SprayCanRHandAttach", &PoseFigure::SprayCanRHandAttach)
        .Field("ReplaySprayCan", &PoseFigure::ReplaySprayCan);
}

void PoseFigure::SetHandiness(bool rightHanded) {
    isRightHanded = rightHanded;
    ReplaySprayCan->Owner().SetParent(rightHanded ? SprayCanRHandAttach : SprayCanLHandAttach);
    ReplaySprayCan->Owner().SetLocalPose({});
    ReplayRHandAnimator->Play(rightHanded ? "Spraying" : "Idle");
    ReplayLHandAnimator->Play(rightHanded ? "Idle" : "Spraying");
}

Record::SerializablePose PoseFigure::PoseOfPlayer(Record::SerializablePaint paint) {
    const CWVR_Player& player = *CWVR_Player::Instance();
    paint.RightHanded = player.IsRightHanded();
    return {paint, player.m_LeftController->Owner().WorldPose(), player.m_RightController->Owner().WorldPose(),
            player.m_VRCamera->Owner().WorldPose()};
}

void PoseFigure::Strike(const Record::SerializablePose& pose) {
    ReplayLeftHand->SetWorldPose(pose.lHand.ToPose(ReplayLeftHand->WorldPose()));
    ReplayRightHand->SetWorldPose(pose.rHand.ToPose(ReplayRightHand->WorldPose()));
    ReplayHead->SetWorldPose(pose.head.ToPose(ReplayHead->WorldPose()));
    // A figure that replays the player's own piece stands where the player stood to paint it, and a player who
    // watches from there would look out through the inside of its cap.
    if (const Ref<CWVR_Player> player = CWVR_Player::Instance(); player && player->m_VRCamera) {
        const Vec3 eye = player->m_VRCamera->Owner().Position();
        ReplayHead->SetActive(glm::distance(ReplayHead->Position(), eye) > HeadReach);
    }
    if (pose.paint.RightHanded != isRightHanded) SetHandiness(pose.paint.RightHanded);
}

}  // namespace cw
