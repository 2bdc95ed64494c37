/*
 * Moves the rig against the vertical travel of the hand that grips this object. The highlight
 * messages say which controller is over it, and OnUpdate watches that controller's second trigger:
 * a press records where rig and hand are, and later updates work from that pair until the release.
 */
#include "player/grab/climbable.h"

#include "platform/scene/type_info.h"
#include "player/grab/grip_point.h"
#include "player/input/controller.h"
#include "player/rig/player.h"

namespace cw {

void Clutcher_Climbable::Describe(TypeInfo<Clutcher_Climbable>& type) {
    type.Base<Clutcher_Interactable>()
        .Operation("ClutcherHighlightStart", &Clutcher_Climbable::ClutcherHighlightStart)
        .Operation("ClutcherHighlightStop", &Clutcher_Climbable::ClutcherHighlightStop);
}

void Clutcher_Climbable::ClutcherHighlightStart(Clutcher_GripPoint* gripPoint) {
    // Ignored during a climb, so that a second hand coming near cannot replace the controller
    // being followed.
    if (m_IsGrabbing) return;
    m_IsHandOverClimbable = true;
    m_gripPoint = gripPoint;
    m_Controller = gripPoint->GetController();
    LogInfo("HAND OVER CLIMBABLE");
}

void Clutcher_Climbable::ClutcherHighlightStop() {
    if (m_IsGrabbing) return;
    m_IsHandOverClimbable = false;
    LogInfo("!! HAND REMOVED CLIMBABLE");
}

void Clutcher_Climbable::OnUpdate() {
    if (!m_Controller) return;
    Object& rig = CWVR_Player::Instance()->Owner();
    const Vec3 hand = m_Controller->Owner().Parent()->LocalPosition();

    if (m_IsGrabbing && m_Controller->TriggerTwoReleased()) {
        m_IsGrabbing = false;
        // The hand may have left during the climb, when its messages went unheard.
        m_IsHandOverClimbable = m_gripPoint->TouchedObject() == &Owner();
    }
    if (m_IsHandOverClimbable && m_Controller->TriggerTwoPressed()) {
        m_IsGrabbing = true;
        base_start_position = rig.Position();
        hand_local_position = hand;
    }
    if (!m_IsGrabbing) return;
    LogInfo("{}", hand);
    // Only the height changes. If the hand was at 1.5 when it gripped and is now at 1.2, the rig
    // stands 0.3 above its start. Measuring from the start instead of adding up steps keeps errors
    // from piling up.
    rig.SetPosition(base_start_position - Axis::Up * (hand.y - hand_local_position.y));
}

REGISTER_COMPONENT(Clutcher_Climbable);

}  // namespace cw
