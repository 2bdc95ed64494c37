#pragma once

// Everything that the header of a component needs.

#include "platform/core/event.h"
#include "platform/core/math.h"
#include "platform/core/routine.h"
#include "platform/scene/object.h"

namespace cw {

/// Behaviour attached to an object. Public fields are configuration, which a scene sets before the component wakes; a
/// type lists them and its operations in `static void Describe(TypeInfo<Type>&)`, and makes itself known to scene files
/// with `REGISTER_COMPONENT(Type)` (see type_info.h).
///
/// Nothing may depend on the order in which components get the same callback. An exception that escapes a callback is
/// logged, and the frame goes on.
class Component : public Tracked {
public:
    /// Not yet known in the constructor.
    Object& Owner() const { return *m_owner; }
    const TypeDescription& Type() const { return *m_type; }
    std::string DebugName() const override;

    bool IsEnabled() const { return m_enabled; }
    /// Disabling stops the per-frame callbacks, but neither routines nor messages.
    void SetEnabled(bool enabled);
    /// Enabled, on an object that is active in the hierarchy.
    bool IsLive() const { return m_liveIndex != NotLive; }

    /// Runs `routine` up to its first wait. It ends when the object is deactivated or the component destroyed, and is
    /// not started on an inactive object.
    RoutineHandle Run(Routine routine);
    void StopRoutines();

    /// Removes the component from its object at the end of the frame.
    void Destroy();
    /// Removes it at once. Its memory stays until the end of the frame, so the caller may be the component itself.
    void DestroyNow();

protected:
    /// Once, when the object is first active, whether or not the component is enabled.
    virtual void OnWake() {}
    virtual void OnEnable() {}
    /// Once, before the first per-frame callback; everything that arrived with it has woken by then.
    virtual void OnStart() {}
    virtual void OnFixedStep() {}
    virtual void OnUpdate() {}
    /// After updates, routines and animation; the last word before rendering.
    virtual void OnLateUpdate() {}
    virtual void OnDisable() {}
    /// Only if it woke.
    virtual void OnDestroy() {}
    virtual void OnApplicationPause(bool /*paused*/) {}
    virtual void OnApplicationQuit() {}

private:
    friend class Object;
    friend class World;

    static constexpr size_t NotLive = -1;

    /// Gives whichever of `OnWake`, `OnEnable` and `OnDisable` are due.
    void CatchUpWithActivity();
    void Retire();
    void Call(void (Component::*callback)());

    Object* m_owner = nullptr;
    const TypeDescription* m_type = nullptr;
    size_t m_liveIndex = NotLive;
    bool m_enabled = true;
    bool m_woken = false;
    bool m_started = false;
    bool m_retired = false;
    bool m_ranRoutines = false;
};

/// Remembers the outcome of a search of the scenes.
class InstanceCache {
public:
    /// The cached component while it lives; otherwise the first on an active object that `matches`.
    Component* Find(bool (*matches)(Component&));

private:
    Ref<Component> m_found;
    uint64_t m_searchedAt = 0;
};

/// A base for the component that is the only one of its kind in the loaded scenes.
template <class T>
class SceneWide {
public:
    /// Empty while no active object carries one. Once found, it stays the answer until it is destroyed.
    static Ref<T> Instance() {
        static InstanceCache cache;
        return static_cast<T*>(cache.Find([](Component& candidate) { return !!dynamic_cast<T*>(&candidate); }));
    }
};

}  // namespace cw
