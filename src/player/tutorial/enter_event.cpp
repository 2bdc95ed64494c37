/*
 * Checks what enters the trigger against a list of names and tags, and forwards a match as a
 * message.
 */
#include "player/tutorial/enter_event.h"

#include "platform/scene/type_info.h"

namespace cw {

REGISTER_COMPONENT(EnterEvent);

void EnterEvent::Describe(TypeInfo<EnterEvent>& type) {
    type.Field("EventToCall", &EnterEvent::EventToCall)
        .Field("EventObject", &EnterEvent::EventObject)
        .Field("Colliders", &EnterEvent::Colliders)
        .Field("Once", &EnterEvent::Once);
}

void EnterEvent::OnTriggerEnter(Collider& other) {
    Object& entered = other.Owner();
    if (std::ranges::find_if(Colliders, [&](const std::string& name) {
            return name == entered.Name() || name == entered.Tag();
        }) == Colliders.end()) {
        return;
    }
    // Tested after the filter, so an unlisted collider does not use up the single send.
    if (Once && m_sent) return;
    // Set before sending, so an entry caused by the message itself is already held back when Once
    // is on.
    m_sent = true;
    if (EventObject) EventObject->Send(EventToCall, &entered);
}

}  // namespace cw
