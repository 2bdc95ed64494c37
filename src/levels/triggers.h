#pragma once

// Small pieces that wire a level together: volumes that react to what enters them, events on enabling, and set-up
// steps that run once when a level comes alive.

#include "platform/physics/collider.h"
#include "platform/scene/assets.h"
#include "platform/scene/component.h"
#include "player/widgets/simple_event.h"

namespace cw {

class Template;

/// Reacts to colliders whose object's name contains `ColliderSearchString`.
class Trigger : public Component, public ContactListener {
public:
    std::string ColliderSearchString = "Hand";
    Event<> TriggerEnter;
    Event<> TriggerExit;
    Event<Object*> OnTriggerEvent;

    static void Describe(TypeInfo<Trigger>& type);

private:
    void OnTriggerEnter(Collider& other) override;
    void OnTriggerExit(Collider& other) override;
    bool Matches(const Collider& other) const;
};

/// Raises its event when a collider tagged "Finish" enters.
class TriggerVolumeControllers : public Component, public ContactListener {
public:
    Event<> theEvent;

    static void Describe(TypeInfo<TriggerVolumeControllers>& type);

private:
    void OnTriggerEnter(Collider& other) override;
};

/// Sends its message when a named collider enters; may also choose the player's hand from which one it was.
class CollisionTriggerEvent : public SimpleEvent, public ContactListener {
public:
    std::string ColliderName;
    bool IsCanAssignCollision = false;

    static void Describe(TypeInfo<CollisionTriggerEvent>& type);

private:
    void OnTriggerEnter(Collider& other) override;
};

/// Sends its message each time it is enabled, after a delay.
class OnEnableEvent : public SimpleEvent {
public:
    float Delay = 0;  ///< Seconds.

    static void Describe(TypeInfo<OnEnableEvent>& type);

private:
    void OnEnable() override { Run(SendAfterDelay()); }
    Routine SendAfterDelay();
};

/// A volume that the head must not enter. Inside it the player sees the out-of-bounds sphere, and button two takes
/// them back to a spawn point.
class OutOfBoundsTrigger : public Component, public ContactListener {
public:
    bool m_isOutOfBounds = false;

    static void Describe(TypeInfo<OutOfBoundsTrigger>& type);

private:
    void OnTriggerEnter(Collider& other) override;
    void OnTriggerExit(Collider& other) override;
    void OnUpdate() override;
};

/// Destroys whatever enters it.
class KillTrigger : public Component, public ContactListener {
    void OnTriggerEnter(Collider& other) override;
};

/// Forgets the listed preferences as the level comes alive.
class ResetPlayerPref : public Component {
public:
    std::vector<std::string> Prefs;

    static void Describe(TypeInfo<ResetPlayerPref>& type);

private:
    void OnWake() override;
};

/// Removes its object when the level starts: for helpers that only the level's author sees.
class HideOnStart : public Component {
    void OnStart() override { Owner().Destroy(); }
};

/// Puts a copy of a template in its own place, and then goes.
class SpawnTemplate : public Component {
public:
    Asset<cw::Template> Template;
    Ref<Object> Transform;  ///< The copy's parent, when given.
    bool SetParentAndResetTransform = true;

    static void Describe(TypeInfo<SpawnTemplate>& type);

private:
    void OnWake() override;
};

/// Takes its target's pose at the end of the first frame, and keeps drifting towards it if asked.
class SetInitialTransform : public Component {
public:
    Ref<Object> Target;
    bool Lerp = false;

    static void Describe(TypeInfo<SetInitialTransform>& type);

private:
    void OnStart() override { Run(TakePose()); }
    void OnUpdate() override;
    Routine TakePose();
};

}  // namespace cw
