/*
 * Gives objects their highlighter, records which grip points hold them and passes grip messages on
 * to scene events. The messages arrive as operations registered by name in Describe.
 * ClutcherGrabStart and ClutcherGrabStop maintain the list of attached grip points, while GrabFrom
 * sets the point that WorldAnchorPosition reports.
 */
#include "player/grab/grabbable.h"

#include "platform/physics/rigid_body.h"
#include "platform/scene/type_info.h"
#include "player/feedback/haptic_helper.h"
#include "player/grab/grip_point.h"
#include "player/grab/highlight.h"
#include "player/input/controller.h"
#include "player/shared/log_dog.h"

namespace cw {

void Clutcher_Object::Describe(TypeInfo<Clutcher_Object>& type) {
    type.Field("highlightEffect", &Clutcher_Object::highlightEffect);
}

void Clutcher_Object::OnWake() {
    highlighter = Owner().Get<Clutcher_Highlighter>();
    // One is added only where the object has none, so several of these components on one object
    // share a highlighter.
    if (!highlighter) highlighter = Owner().Add<Clutcher_Highlighter>();
    highlighter->UpdateEffect(highlightEffect);
}

void Clutcher_Object::OnDisable() {
    if (highlighter) highlighter->RemoveHighlight();
}

void Clutcher_Grabbable::Position::Describe(TypeInfo<Position>& type) {
    type.Field("enabled", &Position::enabled).Field("localPosition", &Position::localPosition);
}

void Clutcher_Grabbable::Rotation::Describe(TypeInfo<Rotation>& type) {
    type.Field("mode", &Rotation::mode).Field("localOrientation", &Rotation::localOrientation);
}

void Clutcher_Grabbable::Describe(TypeInfo<Clutcher_Grabbable>& type) {
    // The base call brings in `highlightEffect`, which would otherwise be missing from this type's
    // fields.
    type.Base<Clutcher_Object>()
        .Field("isTeleportable", &Clutcher_Grabbable::isTeleportable)
        .Field("SleepOnStart", &Clutcher_Grabbable::SleepOnStart)
        .Field("anchor", &Clutcher_Grabbable::anchor)
        .Field("rotation", &Clutcher_Grabbable::rotation)
        .Operation("ClutcherGrabStart", &Clutcher_Grabbable::ClutcherGrabStart)
        .Operation("ClutcherGrabStop", &Clutcher_Grabbable::ClutcherGrabStop);
}

void Clutcher_Grabbable::OnWake() {
    // This override replaces the base's, so without the call the object would get no highlighter.
    Clutcher_Object::OnWake();
    if (SleepOnStart) Owner().Require<RigidBody>().Sleep();
}

void Clutcher_Grabbable::GrabFrom(Vec3 jointLocation) {
    // With the anchor enabled, `jointLocation` is ignored and the object is held by the same point
    // wherever it was grabbed.
    grabCentre = anchor.enabled ? anchor.localPosition : jointLocation - Owner().Position();
}

void Clutcher_Grabbable::ClutcherGrabStart(Clutcher_GripPoint* gripPoint) {
    LogDog::Instance()->Log("ClutcherGrabbable adding gripPoint!!!", LogDog::LogDogLevel::grabbable);
    // Erasing first keeps a grip point from being listed twice when its start is repeated, and
    // moves it to the end: A, B becomes B, A when A starts again.
    std::erase(attachedGripPoints, gripPoint);
    attachedGripPoints.push_back(gripPoint);
    // A grip point without a controller is attached all the same, but gives no pulse.
    if (const auto* controller = gripPoint->GetController()) HapticHelper::PlayGoodClip(!controller->m_IsPrimary);
}

void Clutcher_Grabbable::ClutcherGrabStop(Clutcher_GripPoint* gripPoint) {
    LogDog::Instance()->Log("ClutcherGrabbable removing grip point!!!", LogDog::LogDogLevel::grabbable);
    // Nothing changes when the grip point is not in the list, so a stop without a start does no
    // harm here.
    std::erase(attachedGripPoints, gripPoint);
}

// Each message gets its own instance of Hear, which compares it with `clutcherEvent`. One bridge
// therefore answers a single kind of message and drops the other seven; reacting to both GrabStart
// and GrabStop takes two bridges.
void Clutcher_EventBridge::Describe(TypeInfo<Clutcher_EventBridge>& type) {
    using enum ClutcherEvent;
    type.Field("clutcherEvent", &Clutcher_EventBridge::clutcherEvent)
        .Field("attachedFunction", &Clutcher_EventBridge::attachedFunction)
        .Operation("ClutcherInteractionStart", &Clutcher_EventBridge::Hear<InteractionStart>)
        .Operation("ClutcherInteractionStop", &Clutcher_EventBridge::Hear<InteractionStop>)
        .Operation("ClutcherGrabStart", &Clutcher_EventBridge::Hear<GrabStart>)
        .Operation("ClutcherGrabStop", &Clutcher_EventBridge::Hear<GrabStop>)
        .Operation("ClutcherHighlightStart", &Clutcher_EventBridge::Hear<HighlightStart>)
        .Operation("ClutcherHighlightStop", &Clutcher_EventBridge::Hear<HighlightStop>)
        .Operation("ClutcherTouchStart", &Clutcher_EventBridge::Hear<TouchStart>)
        .Operation("ClutcherTouchStop", &Clutcher_EventBridge::Hear<TouchStop>);
}

REGISTER_COMPONENT(Clutcher_Interactable);
REGISTER_COMPONENT(Clutcher_Grabbable);
REGISTER_COMPONENT(Clutcher_EventBridge);

}  // namespace cw
