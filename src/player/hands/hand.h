#pragma once

#include "platform/scene/assets.h"
#include "platform/scene/component.h"

namespace cw {

class Animator;
class CWVR_Controller_Base;
class Material;
class Texture;

/// An animated hand that shows one named pose at a time, and closes with the grip of the controller above it.
class CWVR_Hand : public Component {
public:
    Asset<Material> GloveMaterial;
    std::vector<std::string> PoseStack;
    std::string currentPose = "Idle";
    float currentGrabValue = 0;

    Event<const std::string&> OnPoseChangedEvent;
    /// Every frame in which the grip is squeezed, with how far.
    Event<float> OnHandGrabPose;

    static void Describe(TypeInfo<CWVR_Hand>& type);

    void SetPose(std::string_view posename);
    /// Without the event, for the hands of other players.
    void NetworkSetPose(std::string_view posename);
    void SetFloat(std::string_view name, float value);
    void PopPose();
    void SetGloveTexture(Asset<Texture> texture);

private:
    void OnWake() override;
    void OnUpdate() override;
    Animator& GetAnimator();

    Ref<Animator> m_animator;
    Ref<CWVR_Controller_Base> m_Controller;
};

/// On a held tool: puts whichever hand holds it into the tool's pose.
class CWVR_SetHandPose : public Component {
public:
    enum class HandPose { Idle, Spraying, Grab, PreGrab, Phone, Flashlight, Remote };

    HandPose m_HandPose = HandPose::Idle;

    static void Describe(TypeInfo<CWVR_SetHandPose>& type);

private:
    void OnStart() override { Run(PoseOnceHeld()); }
    Routine PoseOnceHeld();
    void HandsSwitched();
    void PoseHolder(HandPose pose) const;

    Ref<CWVR_Controller_Base> m_Controller;
};

/// Takes the events of a controller model's animations, none of which needs an answer.
class CW_ControllerAnimationEvents : public Component {
public:
    static void Describe(TypeInfo<CW_ControllerAnimationEvents>& type);

private:
    void Ignore() {}
};

}  // namespace cw
