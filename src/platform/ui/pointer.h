#pragma once

#include "platform/scene/component.h"

namespace cw {

enum class PointerAction {
    Enter,
    Exit,
    Down,
    Up,
    Click,
    BeginDrag,
    Drag,
    EndDrag,
    Drop,
    Select,
    Deselect,
    UpdateSelected,
};

struct UIHit {
    Ref<Object> object;  ///< Empty when nothing was hit.
    float distance = 0;
    Vec3 point;
};

/// What a pointer is doing in this frame.
struct PointerEvent {
    Ray ray;  ///< See `UIRect::PointUnder`.
    UIHit hit;
    UIHit pressHit;  ///< What was hit when the button went down.
};

/// For components that pointers act on.
class PointerHandler {
public:
    /// Tells whether it handles that action, in which case the action travels no further up.
    virtual bool OnPointer(PointerAction action, const PointerEvent& event) = 0;

protected:
    ~PointerHandler() = default;
};

/// To the enabled handlers of that object alone, which may be null. Tells whether any handled it.
bool Deliver(Object* object, PointerAction action, const PointerEvent& event);
/// To the object and then its ancestors until one handles it. Gives that one, or null.
Object* DeliverUpwards(Object* object, PointerAction action, const PointerEvent& event);

/// Lets a scene bind calls to what a pointer does on its object.
class PointerTrigger : public Component, public PointerHandler {
public:
    Event<> OnEnter, OnExit, OnClick, OnDrag, OnEndDrag;

    static void Describe(TypeInfo<PointerTrigger>& type);

    bool OnPointer(PointerAction action, const PointerEvent& event) override;
};

}  // namespace cw
