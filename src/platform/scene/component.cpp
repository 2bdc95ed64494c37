/*
 * Turns changes of enabled state, object activity and lifetime into callbacks. Enabling, retiring
 * and waking all go through `CatchUpWithActivity`, which compares the flags with what the
 * component was last told. Routines and the set of live components are kept by the current
 * `World`. A component is retired, which gives its last callbacks, before it expires.
 */
#include "platform/scene/component.h"

#include "platform/core/log.h"
#include "platform/scene/type_info.h"
#include "platform/scene/world.h"

namespace cw {

std::string Component::DebugName() const {
    return fmt::format("{} on {}", m_type->name, m_owner->DebugName());
}

void Component::SetEnabled(bool enabled) {
    m_enabled = enabled;
    CatchUpWithActivity();
}

RoutineHandle Component::Run(Routine routine) {
    if (m_retired) return {};
    if (!m_owner->IsActiveInHierarchy()) {
        LogWarning("{} cannot start a routine while its object is inactive", DebugName());
        return {};
    }
    // Set before the start, because the routine runs at once up to its first wait and may itself
    // cause `StopRoutines`.
    m_ranRoutines = true;
    return World::Current().m_routines.Start(*this, std::move(routine));
}

void Component::StopRoutines() {
    if (std::exchange(m_ranRoutines, false)) World::Current().m_routines.StopAll(*this);
}

void Component::Destroy() {
    World::Current().m_doomedComponents.push_back(this);
}

void Component::DestroyNow() {
    if (m_retired) return;
    Retire();
    Expire();
}

void Component::CatchUpWithActivity() {
    if (!m_woken && !m_retired && m_owner->IsActiveInHierarchy()) {
        m_woken = true;
        Call(&Component::OnWake);
    }

    // Worked out after `OnWake`, which may have disabled, deactivated or destroyed the component.
    const bool live = m_woken && m_enabled && !m_retired && m_owner->IsActiveInHierarchy();
    if (live != IsLive()) {
        World::Current().SetLive(*this, live);
        Call(live ? &Component::OnEnable : &Component::OnDisable);
    }
    if (!m_owner->IsActiveInHierarchy()) StopRoutines();
}

void Component::Retire() {
    // The flag makes `live` false below, so a live component gets `OnDisable` before `OnDestroy`,
    // and a nested call ends here.
    if (std::exchange(m_retired, true)) return;
    World::Current().m_untidyObjects.push_back(m_owner);
    CatchUpWithActivity();
    StopRoutines();
    if (m_woken) Call(&Component::OnDestroy);
}

void Component::Call(void (Component::*callback)()) {
    CallGuarded(this, [&] { (this->*callback)(); });
}

Component* InstanceCache::Find(bool (*matches)(Component&)) {
    // Asking every frame for something that the level lacks must not walk the scenes every frame.
    const uint64_t revision = World::Current().Revision();
    // A search that failed at revision 7 is not repeated until `Revise` has moved the number on.
    if (m_found || std::exchange(m_searchedAt, revision) == revision) return m_found;
    World::Current().FindObject([&](Object& object) {
        for (const auto& component : object.Components()) {
            if (!m_found && component->IsAlive() && matches(*component)) m_found = component.get();
        }
        return m_found != nullptr;
    });
    return m_found;
}

}  // namespace cw
