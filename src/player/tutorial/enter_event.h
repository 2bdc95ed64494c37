#pragma once

#include "platform/physics/collider.h"
#include "platform/scene/component.h"

namespace cw {

/// Sends `EventToCall` to `EventObject`, with the object that came in, whenever one of the named colliders comes into
/// its object's trigger. A collider counts by its object's name or tag: a hand's ("TouchL", "TouchR") or the head's
/// ("HeadCollider").
class EnterEvent : public Component, public ContactListener {
public:
    std::string EventToCall;
    Ref<Object> EventObject;
    std::vector<std::string> Colliders{"TouchL", "TouchR"};
    bool Once = false;  ///< Then it sends only for the first to come in.

    static void Describe(TypeInfo<EnterEvent>& type);

private:
    void OnTriggerEnter(Collider& other) override;

    bool m_sent = false;
};

}  // namespace cw
