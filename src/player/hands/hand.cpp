/*
 * Poses the hands, from the grip input and from the tools they hold. A hand closes and opens by
 * itself only between "Idle" and "Grab", so a pose set by a tool stays until something else sets
 * another. A tool finds its hand through the controller above it, and must look again when it
 * changes hands.
 */
#include "player/hands/hand.h"

#include "platform/animation/animator.h"
#include "platform/render/material.h"
#include "platform/scene/type_info.h"
#include "player/input/controller.h"

namespace cw {
namespace {

constexpr float LightestGrip = 0.1f;

}  // namespace

void CWVR_Hand::Describe(TypeInfo<CWVR_Hand>& type) {
    type.Field("GloveMaterial", &CWVR_Hand::GloveMaterial)
        .Operation("SetPose", &CWVR_Hand::SetPose)
        .Operation("SetGloveTexture", &CWVR_Hand::SetGloveTexture);
}

void CWVR_Hand::SetPose(std::string_view posename) {
    currentPose = posename;
    // The current pose is stored first, so listeners that read it see the new one.
    OnPoseChangedEvent.Raise(currentPose);
    GetAnimator().Play(currentPose);
}

void CWVR_Hand::NetworkSetPose(std::string_view posename) {
    currentPose = posename;
    GetAnimator().Play(currentPose);
}

void CWVR_Hand::SetFloat(std::string_view name, float value) {
    GetAnimator().SetFloat(name, value);
}

void CWVR_Hand::PopPose() {
    if (PoseStack.empty()) return;
    // The front is the top of the stack. Removing the last entry leaves "Idle" in its place, so
    // ["Phone"] becomes ["Idle"]; an empty stack is left alone.
    PoseStack.erase(PoseStack.begin());
    if (PoseStack.empty()) PoseStack.emplace_back("Idle");
    GetAnimator().Play(PoseStack.front());
}

void CWVR_Hand::SetGloveTexture(Asset<Texture> texture) {
    if (GloveMaterial) GloveMaterial->SetTexture("_MainTex", std::move(texture));
}

void CWVR_Hand::OnWake() {
    m_Controller = CWVR_Controller_Base::GetControllerInParent(Owner());
}

void CWVR_Hand::OnUpdate() {
    if (!m_Controller) return;
    if (m_Controller->TriggerTwoPressed() && currentPose == "Idle") SetPose("Grab");
    // The grip must exceed 0.1; below that neither the animator nor the listeners are told.
    if (const float grip = m_Controller->TriggerTwoValue(); grip > LightestGrip) {
        currentGrabValue = grip;
        SetFloat("Grab", grip);
        OnHandGrabPose.Raise(grip);
    }
    if (m_Controller->TriggerTwoReleased() && currentPose == "Grab") SetPose("Idle");
}

Animator& CWVR_Hand::GetAnimator() {
    // Looked up at first use, so a pose can be set without any earlier setup here.
    if (!m_animator) m_animator = Owner().Require<Animator>();
    return *m_animator;
}

REGISTER_COMPONENT(CWVR_Hand);

void CWVR_SetHandPose::Describe(TypeInfo<CWVR_SetHandPose>& type) {
    type.Field("m_HandPose", &CWVR_SetHandPose::m_HandPose)
        .Operation("HandsSwitched", &CWVR_SetHandPose::HandsSwitched);
}

Routine CWVR_SetHandPose::PoseOnceHeld() {
    // A tool may start before it hangs below a controller, so this tries again each frame until
    // one is found.
    while (!(m_Controller = CWVR_Controller_Base::GetControllerInParent(Owner()))) {
        LogInfo("Waiting for controller");
        co_await EndOfFrame();
    }
    PoseHolder(m_HandPose);
}

void CWVR_SetHandPose::HandsSwitched() {
    // Must come before the new lookup: m_Controller still means the old hand, which would
    // otherwise keep the tool's pose.
    PoseHolder(HandPose::Idle);
    m_Controller = CWVR_Controller_Base::GetControllerInParent(Owner());
    PoseHolder(m_HandPose);
}

void CWVR_SetHandPose::PoseHolder(HandPose pose) const {
    // The enum's names are the pose names, so renaming a value changes which pose the animator is
    // asked to play.
    if (CWVR_Hand* hand = m_Controller ? m_Controller->GetHand() : nullptr) hand->SetPose(EnumName(pose));
}

REGISTER_COMPONENT(CWVR_SetHandPose);

void CW_ControllerAnimationEvents::Describe(TypeInfo<CW_ControllerAnimationEvents>& type) {
    for (const char* event : {"Button1Pressed", "Button1Released", "Button2Pressed", "Button2Released"}) {
        // All four names lead to one empty method, so that each event has a receiver.
        type.Operation(event, &CW_ControllerAnimationEvents::Ignore);
    }
}

REGISTER_COMPONENT(CW_ControllerAnimationEvents);

}  // namespace cw
