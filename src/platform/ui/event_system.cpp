/*
 * Finds the nearest canvas hit, tracks the selected object and lets the input module on the same
 * object run once per update.
 */
#include "platform/ui/event_system.h"

#include "platform/scene/type_info.h"
#include "platform/ui/canvas.h"

namespace cw {

REGISTER_COMPONENT(EventSystem);

void InputModule::MoveHover(Object* from, Object* to, const PointerEvent& event) {
    Object* shared = from;
    // Climbs until an object also contains the new target. Moving from A/B to A/C exits B and
    // enters C, while A hears nothing; without a target, everything up to the root is exited.
    for (; shared && !(to && to->IsWithin(*shared)); shared = shared->Parent()) {
        Deliver(shared, PointerAction::Exit, event);
    }
    for (; to && to != shared; to = to->Parent()) Deliver(to, PointerAction::Enter, event);
}

UIHit EventSystem::Raycast(const Ray& ray) {
    UIHit nearest;
    for (const Canvas* canvas : Canvas::Shown()) {
        const UIHit hit = canvas->Raycast(ray);
        if (hit.object && (!nearest.object || hit.distance < nearest.distance)) nearest = hit;
    }
    return nearest;
}

void EventSystem::SetSelected(Object* object) {
    if (m_selected == object) return;
    // The selection has already changed when the old object hears of it.
    Deliver(std::exchange(m_selected, object), PointerAction::Deselect, {});
    Deliver(object, PointerAction::Select, {});
}

void EventSystem::OnUpdate() {
    if (InputModule* module = Owner().Get<InputModule>(); module && module->IsLive()) module->Process();
}

}  // namespace cw
