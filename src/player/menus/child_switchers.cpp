/*
 * Changes which child of an object is active, by stepping an index or by name. Both classes
 * remember the child shown last, one as lastIndex and the other as a reference, and hide it before
 * showing the next. Other children keep the state that they had.
 */
#include "player/menus/child_switchers.h"

#include "platform/scene/type_info.h"
#include "player/shared/helpers.h"

namespace cw {

REGISTER_COMPONENT(UIChildCycle);
REGISTER_COMPONENT(UIChildEnableByName);

void UIChildCycle::Describe(TypeInfo<UIChildCycle>& type) {
    type.Field("index", &UIChildCycle::index)
        .Operation("Next", &UIChildCycle::Next)
        .Operation("Prev", &UIChildCycle::Prev);
}

void UIChildCycle::Step(int by) {
    // The new index is worked out before the exchange, which hands back the old one. From index 0
    // of three children, Next leaves index 1 and lastIndex 0.
    lastIndex = std::exchange(index, Helpers::Wrap(index + by, std::ssize(Owner().Children())));
    UpdateEnabledStates();
}

void UIChildCycle::UpdateEnabledStates() {
    const std::vector<Object*> children = Owner().Children();
    // Both indices are checked against the current list. An object without children always stops
    // here.
    if (std::min(index, lastIndex) < 0 || std::max(index, lastIndex) >= std::ssize(children)) {
        return LogWarning("{} has no child to show", DebugName());
    }
    // Hiding comes first: with a single child both indices are 0, and that child must end up
    // shown.
    children[lastIndex]->SetActive(false);
    children[index]->SetActive(true);
}

void UIChildEnableByName::Describe(TypeInfo<UIChildEnableByName>& type) {
    type.Operation("SetEnabledByName", &UIChildEnableByName::SetEnabledByName);
}

void UIChildEnableByName::OnStart() {
    if (!Owner().Children().empty()) m_lastSelected = Owner().Children().front();
}

void UIChildEnableByName::SetEnabledByName(std::string_view name) {
    // An unknown name changes nothing. The loop runs on after a match, so of two children with the
    // same name the later one stays shown.
    for (Object* child : std::vector(Owner().Children())) {
        if (child->Name() != name) continue;
        // Hidden before the new child is shown, so that naming the current child again leaves it
        // active.
        if (m_lastSelected) m_lastSelected->SetActive(false);
        m_lastSelected = child;
        child->SetActive(true);
    }
}

}  // namespace cw
