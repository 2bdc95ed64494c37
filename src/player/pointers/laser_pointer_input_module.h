#pragma once

#include <deque>

#include "platform/ui/event_system.h"

namespace cw {

class IUILaserPointer;

/// Turns laser pointers into the event system's pointer actions. A click comes when the button goes down. The
/// pointer's own object hears of every action but entering, leaving and dropping.
class LaserPointerInputModule : public InputModule, public SceneWide<LaserPointerInputModule> {
public:
    LayerMask layerMask;  ///< Colliders that count as controls.

    static void Describe(TypeInfo<LaserPointerInputModule>& type);

    void AddController(IUILaserPointer& pointer);
    void RemoveController(IUILaserPointer& pointer);
    /// Every pointer leaves its control and forgets its press and its drag, and nothing is selected.
    void ResetThatShiz();
    void ClearSelection() { Select(nullptr); }
    void Select(Object* object);

    void Process() override;

private:
    struct ControllerData {
        Ref<IUILaserPointer> controller;
        PointerEvent pointerEvent;
        Ref<Object> currentPoint;
        Ref<Object> currentPressed;
        Ref<Object> currentDragging;
        bool isOverControl = false;  ///< Still true when `currentPoint` has been destroyed.

        void DeliverWithEcho(Object* target, PointerAction action) const;
    };

    void SceneChangedEvent();
    UIHit FindControl(const Ray& ray) const;
    static void Hover(ControllerData& data, Object* control);
    void Press(ControllerData& data);
    static void Release(ControllerData& data);

    /// A record outlives its pointer until the next processing, because a click may destroy the pointer.
    std::deque<ControllerData> _controllerData;
};

/// Refuses the pointer while its object is inactive.
class IgnoreUiRaycastWhenInactive : public Component, public RaycastFilter {
public:
    bool IsRaycastLocationValid(Vec3) const override { return Owner().IsActiveInHierarchy(); }
};

}  // namespace cw
