/*
 * Carries pointer actions to the handlers on an object and, if none of them handles the action, on
 * to its ancestors. `PointerTrigger` is a handler that turns actions into events a scene can bind.
 */
#include "platform/ui/pointer.h"

#include "platform/scene/type_info.h"

namespace cw {

REGISTER_COMPONENT(PointerTrigger);

bool Deliver(Object* object, PointerAction action, const PointerEvent& event) {
    if (!object) return false;
    // A click that hides its page still reaches all who would have had it.
    const bool wasActive = object->IsActiveInHierarchy();
    bool handled = false;
    // The index and the size read anew each round allow a handler to add components.
    for (size_t i = 0; wasActive && i < object->Components().size(); ++i) {
        Component* component = object->Components()[i].get();
        // Checked just before each call, because an earlier handler may have disabled or destroyed
        // this one.
        auto* handler =
            component->IsAlive() && component->IsEnabled() ? dynamic_cast<PointerHandler*>(component) : nullptr;
        // All handlers of the object get the action, even after one has handled it.
        if (handler) CallGuarded(component, [&] { handled |= handler->OnPointer(action, event); });
    }
    return handled;
}

Object* DeliverUpwards(Object* object, PointerAction action, const PointerEvent& event) {
    while (object && !Deliver(object, action, event)) object = object->Parent();
    return object;
}

void PointerTrigger::Describe(TypeInfo<PointerTrigger>& type) {
    type.Field("OnEnter", &PointerTrigger::OnEnter)
        .Field("OnExit", &PointerTrigger::OnExit)
        .Field("OnClick", &PointerTrigger::OnClick)
        .Field("OnDrag", &PointerTrigger::OnDrag)
        .Field("OnEndDrag", &PointerTrigger::OnEndDrag);
}

bool PointerTrigger::OnPointer(PointerAction action, const PointerEvent&) {
    if (action == PointerAction::Enter) OnEnter.Raise();
    if (action == PointerAction::Exit) OnExit.Raise();
    if (action == PointerAction::Click) OnClick.Raise();
    if (action == PointerAction::Drag) OnDrag.Raise();
    if (action == PointerAction::EndDrag) OnEndDrag.Raise();
    // Also true for actions without an event, such as `Down`, so none of them travels past this
    // object.
    return true;
}

}  // namespace cw
