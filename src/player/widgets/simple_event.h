#pragma once

#include "platform/scene/component.h"

namespace cw {

/// The base of components that send a named message when their condition is met.
class SimpleEvent : public Component {
public:
    std::string EventToCall;
    Ref<Object> EventObject;

    static void Describe(TypeInfo<SimpleEvent>& type);
};

}  // namespace cw
