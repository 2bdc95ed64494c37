#pragma once

#include "platform/ui/pointer.h"

namespace cw {

/// Turns some device into pointer actions. It sits on the event system's object.
class InputModule : public Component {
public:
    /// Once a frame while the event system is enabled.
    virtual void Process() = 0;

protected:
    /// Sends `Exit` to what the pointer has left and `Enter` to what it has come over, ancestors included.
    static void MoveHover(Object* from, Object* to, const PointerEvent& event);
};

/// Lets a component on or above a graphic refuse the pointer.
class RaycastFilter {
public:
    virtual bool IsRaycastLocationValid(Vec3 point) const = 0;

protected:
    ~RaycastFilter() = default;
};

/// Runs the input module and knows the selected control. While it is disabled, no menu reacts.
class EventSystem : public Component, public SceneWide<EventSystem> {
public:
    /// The nearest graphic of any interactive canvas that catches the ray.
    static UIHit Raycast(const Ray& ray);

    Object* Selected() const { return m_selected; }
    /// Null selects nothing.
    void SetSelected(Object* object);

private:
    void OnUpdate() override;

    Ref<Object> m_selected;
};

}  // namespace cw
