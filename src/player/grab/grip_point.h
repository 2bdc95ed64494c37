#pragma once

#include "platform/physics/collider.h"

namespace cw {

class Clutcher_Grabber;
class Clutcher_Object;
class CWVR_Controller_Base;

/// Knows which things of the grab kit its trigger sphere overlaps.
class Clutcher_TouchDetection : public Component, public ContactListener {
public:
    /// By the distance of its origin; null when nothing is touched.
    Object* NearestObject() const;

private:
    struct Touch {
        Ref<Collider> collider;
        Ref<Clutcher_Object> object;
    };

    void OnTriggerEnter(Collider& other) override;
    void OnTriggerExit(Collider& other) override;
    void OnDisable() override { collidingObjects.clear(); }

    /// One for each collider, so that a thing of several stays touched until the last has left.
    std::vector<Touch> collidingObjects;
};

/// Where a hand touches, grabs and uses things. It tells its hand and the thing by the "Clutcher..." messages, each
/// with itself as the argument.
class Clutcher_GripPoint : public Component {
public:
    static constexpr std::string_view GRIP_SPHERE_NAME = "Clutcher Touch Sphere";

    float touchRadius = 0.2f;  ///< The touch sphere's diameter, despite the name.
    float holdRadius = 0.3f;
    bool visible = false;
    bool inputIsToggle = false;  ///< One press grabs and the next lets go.
    bool isRightHandGripPoint = false;
    bool isNetworkGripPoint = false;  ///< On another player's hand: it reads no input.

    static void Describe(TypeInfo<Clutcher_GripPoint>& type);

    CWVR_Controller_Base* GetController() const { return m_Controller; }
    Object* TouchedObject() const { return touch ? touch->NearestObject() : nullptr; }
    bool TouchingSomething() const { return TouchedObject(); }
    bool HoldingSomething() const;
    Object* HeldObject() const;
    Object* TrackedObject() const { return Owner().Parent(); }
    /// Acts in the next frame as if the grab input had fired.
    void ToggleGrab() { externalGrabTriggered = true; }
    void UpdateRadius(float touchSize, float holdSize);

private:
    void OnStart() override;
    void OnUpdate() override;
    void OnEnable() override { ShowTouch(true); }
    void OnDisable() override { ShowTouch(false); }

    void CreateTouchSphere();
    void ShowTouch(bool highlighted);
    bool GrabTriggered() const;
    void UpdateTouch(const Ref<Object>& given);
    void GrabOrRelease(const Ref<Object>& given);
    void UpdateInteraction(const Ref<Object>& subject);
    void Announce(std::string_view message, const Ref<Object>& target);

    Ref<Clutcher_Grabber> grabber;
    Ref<Clutcher_TouchDetection> touch;
    bool externalGrabTriggered = false;
    Ref<Object> lastTouchedObject;
    Ref<Object> lastInteractedObject;
    Ref<CWVR_Controller_Base> m_Controller;
};

}  // namespace cw
