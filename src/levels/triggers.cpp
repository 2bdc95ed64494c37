/*
 * Small components that answer a collider's entry, an enabling or the start of a level by raising
 * an event, sending a message, or moving or destroying an object. The contact handlers test the
 * name or tag of the collider's object first, except in KillTrigger, which takes whatever comes.
 * OutOfBoundsTrigger carries a flag from its contact handlers to OnUpdate, where the button is
 * read. The set-up pieces do their work on waking, or in a routine begun at the start.
 */
#include "levels/triggers.h"

#include "levels/easing.h"
#include "platform/scene/template.h"
#include "platform/scene/type_info.h"
#include "player/input/controller.h"
#include "player/rig/player.h"

namespace cw {

void Trigger::Describe(TypeInfo<Trigger>& type) {
    type.Field("ColliderSearchString", &Trigger::ColliderSearchString)
        .Field("TriggerEnter", &Trigger::TriggerEnter)
        .Field("TriggerExit", &Trigger::TriggerExit);
}

// A case-sensitive search for a part of the name: "Hand" finds "LeftHand" and "Hand_2" but not
// "hand". An empty search string matches every name.
bool Trigger::Matches(const Collider& other) const {
    return other.Owner().Name().find(ColliderSearchString) != std::string::npos;
}

// Entries are not counted: a hand with two matching colliders raises the events once for each.
// OnTriggerEvent follows TriggerEnter and also carries the object; leaving raises TriggerExit
// alone.
void Trigger::OnTriggerEnter(Collider& other) {
    if (!Matches(other)) return;
    TriggerEnter.Raise();
    OnTriggerEvent.Raise(&other.Owner());
}

void Trigger::OnTriggerExit(Collider& other) {
    if (Matches(other)) TriggerExit.Raise();
}

void TriggerVolumeControllers::Describe(TypeInfo<TriggerVolumeControllers>& type) {
    type.Field("theEvent", &TriggerVolumeControllers::theEvent);
}

void TriggerVolumeControllers::OnTriggerEnter(Collider& other) {
    if (other.Owner().Tag() == "Finish") theEvent.Raise();
}

void CollisionTriggerEvent::Describe(TypeInfo<CollisionTriggerEvent>& type) {
    type.Base<SimpleEvent>()
        .Field("ColliderName", &CollisionTriggerEvent::ColliderName)
        .Field("IsCanAssignCollision", &CollisionTriggerEvent::IsCanAssignCollision);
}

void CollisionTriggerEvent::OnTriggerEnter(Collider& other) {
    const std::string& name = other.Owner().Name();
    if (name.find(ColliderName) == std::string::npos) return;
    const std::string stars(48, '*');
    LogInfo("{}\n{}\n{}", stars, name, stars);
    if (IsCanAssignCollision) {
        if (const Ref<CWVR_Player> player = CWVR_Player::Instance()) {
            // Any name without "_Right" counts as the other hand: "Can_Right" gives true, while
            // "Can_Left" and plain "Can" both give false.
            player->SetHandiness(name.find("_Right") != std::string::npos);
        }
    }
    if (EventObject) EventObject->Send(EventToCall);
}

void OnEnableEvent::Describe(TypeInfo<OnEnableEvent>& type) {
    type.Base<SimpleEvent>().Field("Delay", &OnEnableEvent::Delay);
}

Routine OnEnableEvent::SendAfterDelay() {
    co_await Seconds(Delay);
    // Tested after the wait and not before it, since the receiver may have gone in the meantime.
    if (EventObject) EventObject->Send(EventToCall);
}

void OutOfBoundsTrigger::Describe(TypeInfo<OutOfBoundsTrigger>& type) {
    type.Field("m_isOutOfBounds", &OutOfBoundsTrigger::m_isOutOfBounds);
}

// The name must match exactly here, unlike in Trigger. The flag is set even when there is no
// player yet.
void OutOfBoundsTrigger::OnTriggerEnter(Collider& other) {
    if (other.Owner().Name() != "HeadCollider") return;
    if (const Ref<CWVR_Player> player = CWVR_Player::Instance()) player->SetCameraSphereEnabled(true, true);
    m_isOutOfBounds = true;
}

void OutOfBoundsTrigger::OnTriggerExit(Collider& other) {
    if (other.Owner().Name() != "HeadCollider") return;
    if (const Ref<CWVR_Player> player = CWVR_Player::Instance()) player->SetCameraSphereEnabled(false, false);
    m_isOutOfBounds = false;
}

void OutOfBoundsTrigger::OnUpdate() {
    const Ref<CWVR_Player> player = CWVR_Player::Instance();
    if (!m_isOutOfBounds || !player) return;
    const Ref<CWVR_Controller_Base> controller = player->GetController(true);
    if (!controller || !controller->ButtonTwoPressed()) return;
    player->MoveToSpawnPoint();
    player->SetCameraSphereEnabled(false, false);
    // Cleared here without waiting for the exit contact, so that another press does not move the
    // player a second time.
    m_isOutOfBounds = false;
}

// The collider's whole object goes, not just the collider.
void KillTrigger::OnTriggerEnter(Collider& other) {
    other.Owner().Destroy();
}

void ResetPlayerPref::Describe(TypeInfo<ResetPlayerPref>& type) {
    type.Field("Prefs", &ResetPlayerPref::Prefs);
}

void ResetPlayerPref::OnWake() {
    for (const std::string& key : Prefs) {
        // Keys that were never saved are passed over, so the log names only those really removed.
        // The cw:: is needed because the member Prefs hides the function of that name.
        if (!cw::Prefs().Has(key)) continue;
        LogInfo("Removing key : {}", key);
        cw::Prefs().Delete(key);
    }
}

void SpawnTemplate::Describe(TypeInfo<SpawnTemplate>& type) {
    type.Field("Template", &SpawnTemplate::Template)
        .Field("Transform", &SpawnTemplate::Transform)
        .Field("SetParentAndResetTransform", &SpawnTemplate::SetParentAndResetTransform);
}

// With a Transform the copy becomes its child and takes its pose. Otherwise it takes this object's
// pose and, if asked, its parent.
void SpawnTemplate::OnWake() {
    if (Transform) {
        Object& copy = Template->Instantiate(Transform.Get());
        copy.SetWorldPose(Transform->WorldPose());
    } else {
        const Pose here = Owner().WorldPose();
        Object& copy = Template->Instantiate(here);
        if (SetParentAndResetTransform) {
            copy.SetParent(Owner().Parent());
            // Set again after the change of parent, so that the copy ends in this place whatever
            // the new parent did to its pose.
            copy.SetWorldPose(here);
        }
    }
    // Last, because the pose and the parent are read from this object above.
    Owner().Destroy();
}

void SetInitialTransform::Describe(TypeInfo<SetInitialTransform>& type) {
    type.Field("Target", &SetInitialTransform::Target).Field("Lerp", &SetInitialTransform::Lerp);
}

Routine SetInitialTransform::TakePose() {
    // By the end of the frame, other components have had their turn to place the target.
    co_await EndOfFrame();
    if (Target) Owner().SetWorldPose(Target->WorldPose());
}

void SetInitialTransform::OnUpdate() {
    if (!Lerp || !Target) return;
    // The share is the frame's time in seconds. At 0.02 s each frame closes 2% of the gap that is
    // left, and after 50 frames about 64% of it is gone. The clamp makes a frame longer than a
    // second land on the target and not beyond it.
    const float t = Clamp01(DeltaTime());
    Owner().SetPosition(cw::Lerp(Owner().Position(), Target->Position(), t));
    Owner().SetRotation(Nlerp(Owner().Rotation(), Target->Rotation(), t));
}

REGISTER_COMPONENT(Trigger);
REGISTER_COMPONENT(TriggerVolumeControllers);
REGISTER_COMPONENT(CollisionTriggerEvent);
REGISTER_COMPONENT(OnEnableEvent);
REGISTER_COMPONENT(OutOfBoundsTrigger);
REGISTER_COMPONENT(KillTrigger);
REGISTER_COMPONENT(ResetPlayerPref);
// This one's code is wholly in the header; only its registration is here.
REGISTER_COMPONENT(HideOnStart);
REGISTER_COMPONENT(SpawnTemplate);
REGISTER_COMPONENT(SetInitialTransform);

}  // namespace cw
