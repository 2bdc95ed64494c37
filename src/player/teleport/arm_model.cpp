/*
 * Estimates a shoulder from the head's pose on each late update, and turns IntentionTfm along the
 * line from there to the hand.
 */
#include "player/teleport/arm_model.h"

#include "platform/scene/type_info.h"

namespace cw {

void CW_ArmModel::Describe(TypeInfo<CW_ArmModel>& type) {
    type.Field("HMDCam", &CW_ArmModel::HMDCam)
        .Field("HandTfm", &CW_ArmModel::HandTfm)
        .Field("NeckShoulderElbowLength", &CW_ArmModel::NeckShoulderElbowLength)
        .Field("IntentionTfm", &CW_ArmModel::IntentionTfm)
        .Field("additionalTfm", &CW_ArmModel::additionalTfm)
        .Field("handOffset", &CW_ArmModel::handOffset);
}

void CW_ArmModel::OnLateUpdate() {
    // The offset is stored forward first, so x and z swap places: (0.1, 0, 0) becomes (0, 0, 0.1),
    // straight ahead of the hand.
    const Vec3 cursor = HandTfm->WorldPose() * Vec3(handOffset.z, handOffset.y, handOffset.x);
    const Vec3 shoulder = HMDCam->WorldPose() * Vec3(NeckShoulderElbowLength.y, -NeckShoulderElbowLength.x, 0);
    // Measured to the hand itself and not to the cursor, so handOffset shifts the object without
    // turning it.
    intentionDirection = HandTfm->Position() - shoulder;

    const Pose intention{cursor, LookRotation(intentionDirection, Owner().Up())};
    IntentionTfm->SetWorldPose(intention);
    IntentionTfm->SetLocalScale(Vec3(1));
    if (additionalTfm) additionalTfm->SetWorldPose(intention);
}

REGISTER_COMPONENT(CW_ArmModel);

}  // namespace cw
