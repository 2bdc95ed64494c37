/*
 * Runs the frame loop over components and systems, and owns all objects until they are freed.
 * SetLive puts components into m_live and takes them out; the passes of a frame walk that list by
 * index, so callbacks may change it, and TidyLiveList closes the gaps at the start of the next
 * frame. Destruction has two stages: DestroyNow ends a life at once, while FreeTheDead releases
 * the memory at the end of the frame. The free functions at the end go through World::Current,
 * which throws when there is no world.
 */
#include "platform/scene/world.h"

namespace cw {
namespace {

// Beyond this a slow machine would spend each frame catching up with the last.
constexpr int MostFixedStepsPerFrame = 6;

}  // namespace

World::World(WorldOptions options)
    : m_options(std::move(options)),
      m_clock(m_options.stepped),
      m_random(m_options.seed),
      m_shuffler(m_options.shuffle.value_or(0)),
      m_preferences(m_options.dataFolder / "preferences.json") {
    // Throwing from here leaves the first world current, since no destructor runs for an object
    // whose constructor has thrown.
    if (s_current) throw std::logic_error("there is a world already");
    s_current = this;
}

World::~World() {
    ForEachStarted(&Component::OnApplicationQuit);
    for (Scene& scene : m_scenes) DestroyObjectsOf(scene);
    DestroyObjectsOf(m_persistentScene);
    // Whatever the last callbacks made.
    for (size_t i = 0; i < m_objects.size(); ++i) m_objects[i]->Root().DestroyNow();
    FreeTheDead();
    // Assets go after the objects and before the systems, while s_current is still set for
    // destructors that ask for the world.
    m_assets = {};
    while (!m_systems.empty()) {
        // Taken out of the list before it is destroyed, so that a search from its destructor
        // cannot find a system that is half gone.
        const std::unique_ptr<System> last = std::move(m_systems.back().second);
        m_systems.pop_back();
    }
    s_current = nullptr;
}

World& World::Current() {
    if (!s_current) throw std::logic_error("there is no world");
    return *s_current;
}

void World::RunFrame() {
    m_clock.Tick();
    ForEachSystem(&System::OnBeginFrame);
    // Comes after the systems' turn, so that components they switch on are in the list, and before
    // the first pass over components.
    TidyLiveList();
    StartNewComponents();
    RunFixedSteps();
    ForEachStarted(&Component::OnUpdate);
    m_routines.Resume(RoutinePhase::AfterUpdate);
    ForEachSystem(&System::OnAnimate);
    // What was switched on in this frame is seen only after it has started.
    StartNewComponents();
    ForEachStarted(&Component::OnLateUpdate);
    ForEachSystem(&System::OnRender);
    m_routines.Resume(RoutinePhase::EndOfFrame);
    ForEachSystem(&System::OnEndFrame);
    DestroyTheDoomed();
    FreeTheDead();
    m_preferences.SaveInBackground(m_workers, m_clock);
}

// Reaches live components that have not started yet, too, unlike ForEachStarted.
void World::SetPaused(bool paused) {
    for (size_t i = 0, count = m_live.size(); i < count; ++i) {
        if (Component* component = m_live[i]) CallGuarded(component, [&] { component->OnApplicationPause(paused); });
    }
}

// A system is found only by the interface it was added as, not by its concrete class, because
// AddSystem records typeid(Interface).
System* World::FindSystem(std::type_index type) const {
    // Comparing the addresses of the names spares a string comparison for every system that is not the one.
    for (const auto& [systemType, system] : m_systems) {
        if (systemType.name() == type.name()) return system.get();
    }
    return nullptr;
}

Object& World::CreateObject(std::string name, Object* parent) {
    Object& object = Allocate(std::move(name));
    object.Relink(parent, parent ? nullptr : &m_scenes.front());
    if (parent) object.SetLayer(parent->GetLayer());
    object.RefreshActivity();
    return object;
}

Object* World::FindObject(const std::function<bool(Object&)>& matches, Inactive inactive) {
    const auto search = [&](const Scene& scene) -> Object* {
        for (Object* root : scene.roots) {
            if (inactive == Inactive::Skip && !root->IsActiveInHierarchy()) continue;
            if (Object* found = root->FindInTree(matches, inactive)) return found;
        }
        return nullptr;
    };
    Object* found = search(m_persistentScene);
    for (auto scene = m_scenes.begin(); !found && scene != m_scenes.end(); ++scene) found = search(*scene);
    return found;
}

Object& World::Allocate(std::string name) {
    return *m_objects.emplace_back(new Object(std::move(name)));
}

void World::Adopt(Object& root, Scene& scene) {
    root.Relink(nullptr, &scene);
}

// All flags are set before any component is told, so a callback under the first root already sees
// the right activity under the last.
void World::Wake(std::span<Object* const> roots) {
    std::vector<Component*> affected;
    for (Object* root : roots) root->RefreshActivityFlags(affected);
    for (Component* component : affected) component->CatchUpWithActivity();
}

void World::DestroyObjectsOf(Scene& scene) {
    // As within one tree, every component is told before any of them expires.
    for (Object* root : std::vector(scene.roots)) {
        for (Component* component : root->GetAllInChildren<Component>(Inactive::Include)) component->Retire();
    }
    while (!scene.roots.empty()) scene.roots.back()->DestroyNow();
}

void World::SetLive(Component& component, bool live) {
    if (!live) {
        // The slot is nulled, not erased, so that running passes and the indices of the others
        // stay valid: when b leaves [a, b, c], c is still at 2. The component must be live, or its
        // index points nowhere.
        m_live[std::exchange(component.m_liveIndex, Component::NotLive)] = nullptr;
        return;
    }
    component.m_liveIndex = m_live.size();
    m_live.push_back(&component);
    if (!component.m_started) m_unstarted.push_back(&component);
}

void World::StartNewComponents() {
    // The size is read anew each time, so components that an OnStart switches on are started in
    // the same pass.
    for (size_t i = 0; i < m_unstarted.size(); ++i) {
        Component* component = m_unstarted[i];
        // Marking it before the call makes a component that was queued twice start once. One that
        // is no longer live is dropped here, and SetLive queues it again when it comes back.
        if (component && component->IsLive() && !std::exchange(component->m_started, true)) {
            component->Call(&Component::OnStart);
        }
    }
    m_unstarted.clear();
}

void World::RunFixedSteps() {
    // What is left over carries into the next frame: 0.4 steps kept plus a frame of 2.3 gives 2.7,
    // so two steps run and 0.7 stays. A frame of 10 steps is cut to 6, and the rest of that time
    // is lost to the simulation.
    m_unsimulatedSeconds = std::min(m_unsimulatedSeconds + m_clock.Delta(), MostFixedStepsPerFrame * Clock::Step);
    for (; m_unsimulatedSeconds >= Clock::Step; m_unsimulatedSeconds -= Clock::Step) {
        ForEachStarted(&Component::OnFixedStep);
        ForEachSystem(&System::OnFixedStep);
    }
}

void World::ForEachStarted(void (Component::*callback)()) {
    // The count is fixed at the start, so components that go live during the pass wait for a later
    // one. Those that leave during it show up as null.
    for (size_t i = 0, count = m_live.size(); i < count; ++i) {
        if (Component* component = m_live[i]; component && component->m_started) component->Call(callback);
    }
}

void World::ForEachSystem(void (System::*callback)()) {
    // Reads the size each time, because a callback may add a system through Service, which then
    // gets its turn in this pass.
    for (size_t i = 0; i < m_systems.size(); ++i) {
        System* system = m_systems[i].second.get();
        CallGuarded(system, [&] { (system->*callback)(); });
    }
}

void World::DestroyTheDoomed() {
    // Destroying one thing may doom another, so this repeats until both lists stay empty. Each
    // batch is moved out first, which lets callbacks append freely.
    while (!m_doomedComponents.empty() || !m_doomedObjects.empty()) {
        for (const Ref<Component>& component : std::exchange(m_doomedComponents, {})) {
            if (component) component->DestroyNow();
        }
        for (const Ref<Object>& object : std::exchange(m_doomedObjects, {})) {
            if (object) object->DestroyNow();
        }
    }
}

void World::FreeTheDead() {
    const auto isDead = [](const auto& owned) { return !owned->IsAlive(); };
    // Removes dead components from objects that live on. Dead objects are dealt with below, and
    // only in frames that have some.
    for (const Ref<Object>& object : std::exchange(m_untidyObjects, {})) {
        if (object) std::erase_if(object->m_components, isDead);
    }
    if (!std::exchange(m_hasDeadObjects, false)) return;

    // Components go first, so that a destructor can still look at its object.
    for (size_t i = 0; i < m_objects.size(); ++i) {
        if (isDead(m_objects[i])) std::exchange(m_objects[i]->m_components, {});
    }
    std::erase_if(m_objects, isDead);
}

void World::TidyLiveList() {
    // With neither gaps nor shuffling the indices are still right; otherwise each component must
    // learn its new place, or SetLive would null the wrong slot.
    if (std::erase(m_live, nullptr) == 0 && !m_options.shuffle) return;
    if (m_options.shuffle) m_shuffler.Shuffle(m_live);
    for (size_t i = 0; i < m_live.size(); ++i) m_live[i]->m_liveIndex = i;
}

float DeltaTime() {
    return World::Current().GetClock().Delta();
}

double GameTime() {
    return World::Current().GetClock().Now();
}

uint64_t FrameNumber() {
    return World::Current().GetClock().Frame();
}

Preferences& Prefs() {
    return World::Current().GetPreferences();
}

Random& Chance() {
    return World::Current().GetRandom();
}

Object* FindNamed(std::string_view name) {
    return World::Current().FindObject([&](Object& object) { return object.Name() == name; });
}

std::vector<Object*> FindTagged(std::string_view tag) {
    std::vector<Object*> tagged;
    // Never reports a match, so the search goes on through all active objects.
    World::Current().FindObject([&](Object& object) {
        if (object.Tag() == tag) tagged.push_back(&object);
        return false;
    });
    return tagged;
}

}  // namespace cw
