/*
 * Describes the message's name and its target object; sending is left to derived components.
 */
#include "player/widgets/simple_event.h"

#include "platform/scene/type_info.h"

namespace cw {

void SimpleEvent::Describe(TypeInfo<SimpleEvent>& type) {
    type.Field("EventToCall", &SimpleEvent::EventToCall).Field("EventObject", &SimpleEvent::EventObject);
}

}  // namespace cw
