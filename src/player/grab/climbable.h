#pragma once

#include "player/grab/grabbable.h"

namespace cw {

class CWVR_Controller_Base;

/// While a hand grips it, pulling that hand down lifts the player.
class Clutcher_Climbable : public Clutcher_Interactable {
public:
    static void Describe(TypeInfo<Clutcher_Climbable>& type);

private:
    void OnUpdate() override;
    void ClutcherHighlightStart(Clutcher_GripPoint* gripPoint);
    void ClutcherHighlightStop();

    bool m_IsGrabbing = false;
    bool m_IsHandOverClimbable = false;
    Ref<Clutcher_GripPoint> m_gripPoint;
    Ref<CWVR_Controller_Base> m_Controller;
    Vec3 base_start_position{0};
    Vec3 hand_local_position{0};
};

}  // namespace cw
