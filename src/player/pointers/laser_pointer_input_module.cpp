/*
 * Drives controls from laser pointers. Process takes the pointers in turn: it finds what the ray
 * hits, limits the beam to it, updates the hover, handles press, release and drag, and last
 * updates the selected object. What must survive between frames is in one ControllerData record
 * per registered pointer, while the selection is shared by all of them through the EventSystem.
 * Handlers may reset the module or destroy a pointer in the middle of this, so records are blanked
 * in place and state is tested again after deliveries.
 */
#include "player/pointers/laser_pointer_input_module.h"

#include "platform/physics/collider.h"
#include "platform/physics/queries.h"
#include "platform/scene/type_info.h"
#include "platform/ui/push_button.h"
#include "player/pointers/ui_laser_pointer.h"

namespace cw {
namespace {

constexpr float ColliderReach = 100;    // metres
constexpr float BeamOvershoot = 0.01f;  // metres

}  // namespace

REGISTER_COMPONENT(LaserPointerInputModule);
REGISTER_COMPONENT(IgnoreUiRaycastWhenInactive);

void LaserPointerInputModule::Describe(TypeInfo<LaserPointerInputModule>& type) {
    type.Field("layerMask", &LaserPointerInputModule::layerMask)
        .Operation("SceneChangedEvent", &LaserPointerInputModule::SceneChangedEvent);
}

void LaserPointerInputModule::SceneChangedEvent() {
    LogInfo("Laser Input Module : SCENE CHANGED");
}

void LaserPointerInputModule::AddController(IUILaserPointer& pointer) {
    _controllerData.push_back({.controller = pointer});
}

// Blanks the record and leaves its removal to Process, which may be holding a reference to it. No
// exit will follow for this pointer, so the shared IsActive flag is cleared here.
void LaserPointerInputModule::RemoveController(IUILaserPointer& pointer) {
    for (ControllerData& data : _controllerData) {
        if (data.controller != &pointer) continue;
        if (data.isOverControl) IUILaserPointer::IsActive = false;
        data = {};
    }
}

void LaserPointerInputModule::ResetThatShiz() {
    ClearSelection();
    for (ControllerData& data : _controllerData) {
        // Without the exit the can would take itself to be on a menu, and not spray, after every level button.
        if (data.controller) Hover(data, nullptr);
        // The press and the drag are dropped without an Up or EndDrag being sent.
        data = {.controller = data.controller};
    }
}

// An object for which GetInParents finds no UIControl leaves nothing selected.
void LaserPointerInputModule::Select(Object* object) {
    EventSystem& events = Owner().Require<EventSystem>();
    events.SetSelected(nullptr);
    if (object && object->GetInParents<UIControl>()) events.SetSelected(object);
}

void LaserPointerInputModule::Process() {
    std::erase_if(_controllerData, [](const ControllerData& data) { return !data.controller; });
    // Runs by index because a handler may add a pointer: push_back on a deque invalidates
    // iterators but keeps references such as data valid.
    for (size_t i = 0; i < _controllerData.size(); ++i) {
        ControllerData& data = _controllerData[i];
        const Ref<IUILaserPointer> pointer = data.controller;
        if (!pointer) continue;
        PointerEvent& event = data.pointerEvent;
        event.ray = {pointer->Owner().Position(), pointer->Owner().Forward()};
        event.hit = FindControl(event.ray);
        if (event.hit.distance > 0) pointer->LimitLaserDistance(event.hit.distance + BeamOvershoot);

        Hover(data, event.hit.object);
        if (pointer && pointer->ButtonDown()) Press(data);
        if (pointer && pointer->ButtonUp()) Release(data);
        // Runs in the frame of the press too, since Press sets the drag; after a release there is
        // nothing left to drag.
        if (data.currentDragging) data.DeliverWithEcho(data.currentDragging, PointerAction::Drag);
        Deliver(Owner().Require<EventSystem>().Selected(), PointerAction::UpdateSelected, event);
    }
}

UIHit LaserPointerInputModule::FindControl(const Ray& ray) const {
    const UIHit flat = EventSystem::Raycast(ray);
    // The flat hit's distance caps this ray, so a collider wins only by being nearer. With a panel
    // at 2 m, a collider at 1.5 m is returned and one at 3 m is not reached.
    const RaycastHit solid = Raycast(ray, flat.object ? flat.distance : ColliderReach, layerMask);
    return solid ? UIHit{solid.collider->Owner(), solid.distance, solid.point} : flat;
}

void LaserPointerInputModule::Hover(ControllerData& data, Object* control) {
    Object* previous = data.currentPoint;
    // A destroyed control reads as null, so with nothing under the ray the two objects compare
    // equal; isOverControl is still true then and lets the exit through.
    if (previous == control && data.isOverControl == (control != nullptr)) return;
    data.currentPoint = control;
    // Exit comes before enter because UILaserPointer clears IsActive in the one and sets it in the
    // other. Reversed, moving from one control to the next would hide the beam.
    if (std::exchange(data.isOverControl, control != nullptr)) data.controller->OnExitControl(previous);
    if (control) data.controller->OnEnterControl(*control);
    MoveHover(previous, control, data.pointerEvent);
}

void LaserPointerInputModule::ControllerData::DeliverWithEcho(Object* target, PointerAction action) const {
    Deliver(target, action, pointerEvent);
    if (controller) Deliver(&controller->Owner(), action, pointerEvent);
}

void LaserPointerInputModule::Press(ControllerData& data) {
    ClearSelection();
    PointerEvent& event = data.pointerEvent;
    event.pressHit = event.hit;
    Object* control = data.currentPoint;
    if (!control) return;

    Object* target = DeliverUpwards(control, PointerAction::Down, event);
    // The null target leaves only the echo to the pointer, since DeliverUpwards has already served
    // the control.
    data.DeliverWithEcho(nullptr, PointerAction::Down);
    if (target) {
        data.DeliverWithEcho(target, PointerAction::Click);
    } else {
        target = DeliverUpwards(control, PointerAction::Click, event);
        data.DeliverWithEcho(nullptr, PointerAction::Click);
    }
    Select(target);
    // A click that locked the player has reset the record, and no release would end this drag.
    if (!data.isOverControl) return ClearSelection();
    data.currentPressed = data.currentDragging = target ? target : control;
    data.DeliverWithEcho(data.currentDragging, PointerAction::BeginDrag);
}

// The fields are emptied before their events go out, so a handler that gets back here finds no
// drag or press to end twice.
void LaserPointerInputModule::Release(ControllerData& data) {
    if (Object* dragged = std::exchange(data.currentDragging, nullptr)) {
        data.DeliverWithEcho(dragged, PointerAction::EndDrag);
        DeliverUpwards(data.currentPoint, PointerAction::Drop, data.pointerEvent);
    }
    if (Object* pressed = std::exchange(data.currentPressed, nullptr)) data.DeliverWithEcho(pressed, PointerAction::Up);
}

}  // namespace cw
