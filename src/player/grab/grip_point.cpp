/*
 * Turns touch and controller input into grab, highlight and interaction messages. A trigger sphere
 * below the grip point collects the grab kit's objects it overlaps, and each frame the nearest of
 * them is compared with that of the frame before. Changes and trigger presses are then announced
 * to the hand and to the thing concerned. The grabber on the same object does the actual holding,
 * and its state decides which input counts next.
 */
#include "player/grab/grip_point.h"

#include "platform/physics/rigid_body.h"
#include "platform/render/mesh_renderer.h"
#include "platform/scene/type_info.h"
#include "player/grab/grabbable.h"
#include "player/grab/grabber.h"
#include "player/grab/highlight.h"
#include "player/input/controller.h"

namespace cw {
namespace {

Clutcher_Object* EnabledKitOn(const Object* object) {
    Clutcher_Object* kit = object ? object->Get<Clutcher_Object>() : nullptr;
    return kit && kit->IsEnabled() ? kit : nullptr;
}

}  // namespace

void Clutcher_TouchDetection::OnTriggerEnter(Collider& other) {
    // Drops entries whose collider was destroyed while inside the sphere.
    std::erase_if(collidingObjects, [](const Touch& gone) { return !gone.collider; });
    Clutcher_Object* kit = EnabledKitOn(&other.Owner());
    // Looks one level up only, so a kit object may have its colliders on direct children but not
    // deeper.
    if (!kit) kit = EnabledKitOn(other.Owner().Parent());
    // A thing with two colliders gets two entries; when one collider leaves, the other entry keeps
    // it touched.
    if (kit) collidingObjects.push_back({other, kit});
}

void Clutcher_TouchDetection::OnTriggerExit(Collider& other) {
    std::erase_if(collidingObjects, [&](const Touch& left) { return left.collider == &other; });
}

Object* Clutcher_TouchDetection::NearestObject() const {
    Object* nearest = nullptr;
    float least = Infinity;
    for (const auto& [collider, kit] : collidingObjects) {
        if (!collider || !kit) continue;
        // With equal distances the earlier entry wins, because the comparison is strict.
        if (const float distance = glm::distance(Owner().Position(), kit->Owner().Position()); distance < least) {
            least = distance;
            nearest = &kit->Owner();
        }
    }
    return nearest;
}

void Clutcher_GripPoint::Describe(TypeInfo<Clutcher_GripPoint>& type) {
    type.Field("touchRadius", &Clutcher_GripPoint::touchRadius)
        .Field("holdRadius", &Clutcher_GripPoint::holdRadius)
        .Field("visible", &Clutcher_GripPoint::visible)
        .Field("inputIsToggle", &Clutcher_GripPoint::inputIsToggle)
        .Field("isRightHandGripPoint", &Clutcher_GripPoint::isRightHandGripPoint)
        .Field("isNetworkGripPoint", &Clutcher_GripPoint::isNetworkGripPoint)
        .Operation("ToggleGrab", &Clutcher_GripPoint::ToggleGrab);
}

bool Clutcher_GripPoint::HoldingSomething() const {
    return grabber && grabber->HoldingSomething();
}

Object* Clutcher_GripPoint::HeldObject() const {
    return grabber ? grabber->ConnectedObject() : nullptr;
}

void Clutcher_GripPoint::UpdateRadius(float touchSize, float holdSize) {
    // Scales collider and visible mesh together. The sphere exists only after CreateTouchSphere,
    // so OnStart calls that first.
    if (touch) touch->Owner().SetLocalScale(Vec3(touchSize));
    holdRadius = holdSize;
}

void Clutcher_GripPoint::OnStart() {
    m_Controller = CWVR_Controller_Base::GetControllerInParent(Owner());
    grabber = Owner().Add<Clutcher_Grabber>();
    CreateTouchSphere();
    UpdateRadius(touchRadius, holdRadius);
}

void Clutcher_GripPoint::CreateTouchSphere() {
    const std::string name = fmt::format("{}_{}", GRIP_SPHERE_NAME, isRightHandGripPoint ? "Right" : "Left");
    Object& sphere = World::Current().CreateObject(name, &Owner());
    sphere.Add<SphereCollider>().IsTrigger = true;
    // Kinematic, so that forces do not push the sphere away from the hand.
    sphere.Add<RigidBody>().IsKinematic = true;
    touch = sphere.Add<Clutcher_TouchDetection>();
    if (!visible) return;

    auto& renderer = sphere.Add<MeshRenderer>();
    renderer.SetMesh(*LoadAsset<Mesh>("rig/touch_sphere"));
    renderer.SetMaterial(Material::WithShader("Clutcher/TouchSphere"));
    renderer.CastShadows = false;
}

void Clutcher_GripPoint::ShowTouch(bool highlighted) {
    // Works on the highlighter directly, without messages. At the first enabling nothing has been
    // touched yet, so nothing happens.
    auto* highlighter = lastTouchedObject ? lastTouchedObject->Get<Clutcher_Highlighter>() : nullptr;
    if (highlighter) highlighted ? highlighter->Highlight() : highlighter->RemoveHighlight();
}

void Clutcher_GripPoint::OnUpdate() {
    if (isNetworkGripPoint) return;
    // Taken once, so that all steps of this frame agree on the touched object even if a message
    // changes what is nearest.
    const Ref<Object> given = TouchedObject();
    UpdateTouch(given);
    // The exchange clears the request as it reads it, so one ToggleGrab acts once.
    if (std::exchange(externalGrabTriggered, false) || GrabTriggered()) GrabOrRelease(given);
    // A held object takes the interaction input, even if another thing is nearer to the grip
    // point.
    UpdateInteraction(HoldingSomething() ? Ref(HeldObject()) : given);
    // Must come last, since UpdateTouch needs the object of the previous frame.
    lastTouchedObject = given;
}

bool Clutcher_GripPoint::GrabTriggered() const {
    if (!m_Controller) return false;
    // With an empty hand a press grabs. When holding, a release lets go, or a second press if
    // inputIsToggle is set.
    return HoldingSomething() && !inputIsToggle ? m_Controller->TriggerTwoReleased()
                                                : m_Controller->TriggerTwoPressed();
}

void Clutcher_GripPoint::UpdateTouch(const Ref<Object>& given) {
    if (given.Get() == lastTouchedObject.Get()) return;
    if (lastTouchedObject) {
        Announce("ClutcherTouchStop", lastTouchedObject);
        Announce("ClutcherHighlightStop", lastTouchedObject);
    }
    // A full hand starts no new touch, but the old one above is still ended.
    if (given && !HoldingSomething()) {
        Announce("ClutcherTouchStart", given);
        Announce("ClutcherHighlightStart", given);
    }
}

void Clutcher_GripPoint::GrabOrRelease(const Ref<Object>& given) {
    if (HoldingSomething()) {
        // Highlights are held back during a hold, so what is touched at the release gets its
        // highlight now.
        if (given) Announce("ClutcherHighlightStart", given);
        if (HeldObject()) Announce("ClutcherGrabStop", HeldObject());
    } else if (given && given->Get<Clutcher_Grabbable>()) {
        Announce("ClutcherGrabStart", given);
        Announce("ClutcherHighlightStop", given);
    }
}

void Clutcher_GripPoint::UpdateInteraction(const Ref<Object>& subject) {
    if (!m_Controller || !subject || !subject->Get<Clutcher_Interactable>()) return;
    if (m_Controller->TriggerOnePressed()) {
        lastInteractedObject = subject;
        Announce("ClutcherInteractionStart", subject);
    }
    if (m_Controller->TriggerOneReleased())
        Announce("ClutcherInteractionStop", std::exchange(lastInteractedObject, {}));
}

void Clutcher_GripPoint::Announce(std::string_view message, const Ref<Object>& target) {
    // The broadcast goes through the parent, and so reaches the grabber beside this grip point.
    // Without a parent only the target hears the message.
    if (Object* hand = TrackedObject()) hand->Broadcast(message, this);
    if (target) target->Send(message, this);
}

REGISTER_COMPONENT(Clutcher_GripPoint);

}  // namespace cw
