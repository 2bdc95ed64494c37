#pragma once

#include "platform/scene/component.h"

namespace cw {

/// Guesses the shoulder from the head, and aims an object from there through the hand, however the wrist is turned.
class CW_ArmModel : public Component {
public:
    Ref<Object> HMDCam;
    Ref<Object> HandTfm;
    /// Metres from the head down to the neck, and from there rightwards to the shoulder; z is not used.
    Vec3 NeckShoulderElbowLength{0};
    Ref<Object> IntentionTfm;
    Ref<Object> additionalTfm;  ///< Optional; gets the same pose.
    Vec3 intentionDirection{0};
    Vec3 handOffset{0};  ///< Forward, up and right of the hand, in that order.

    static void Describe(TypeInfo<CW_ArmModel>& type);

private:
    void OnLateUpdate() override;
};

}  // namespace cw
