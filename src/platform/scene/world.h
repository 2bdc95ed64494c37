#pragma once

#include <list>
#include <optional>
#include <typeindex>

#include "platform/core/asset_files.h"
#include "platform/core/jobs.h"
#include "platform/core/log.h"
#include "platform/core/preferences.h"
#include "platform/core/random.h"
#include "platform/scene/assets.h"
#include "platform/scene/component.h"

namespace cw {

/// A part of the engine that takes its turn in every frame, or a service that lives as long as the world. Systems
/// outlive all objects and assets, and go in the reverse order of their coming. Reach one with `Service<T>()`.
class System : public Tracked {
public:
    /// Before any component: take in what the outside world has sent.
    virtual void OnBeginFrame() {}
    /// After the components' fixed step, `Clock::Step` seconds at a time.
    virtual void OnFixedStep() {}
    /// After updates and routines.
    virtual void OnAnimate() {}
    /// After late updates.
    virtual void OnRender() {}
    /// After the end-of-frame routines.
    virtual void OnEndFrame() {}
};

/// The objects that came from one scene file, or were made while it was the active scene.
struct Scene {
    std::string name;
    std::vector<Object*> roots;
};

struct WorldOptions {
    Path dataFolder;  ///< The player's own files.
    AssetFiles files = AssetFiles::Installed();
    /// Frames take 1/72 s each, so that a run with the same seed repeats. Otherwise they follow the real clock.
    bool stepped = true;
    uint64_t seed = 0;
    /// Shuffles the order of updates every frame, drawn from this seed, to flush out code that depends on it.
    std::optional<uint64_t> shuffle;
};

/// The scenes with their objects, the systems, and the frame that drives them. One at a time, on the main thread.
class World {
public:
    explicit World(WorldOptions options);
    ~World();

    static World& Current();

    /// Systems poll; new components start; fixed steps; updates; routines; animation; late updates; rendering;
    /// end-of-frame routines; destruction.
    void RunFrame();
    void SetPaused(bool paused);
    void RequestQuit() { m_quitRequested = true; }
    bool IsQuitRequested() const { return m_quitRequested; }

    Clock& GetClock() { return m_clock; }
    Random& GetRandom() { return m_random; }
    Preferences& GetPreferences() { return m_preferences; }
    Workers& GetWorkers() { return m_workers; }
    AssetFiles& Files() { return m_options.files; }
    AssetCache& Assets() { return m_assets; }
    const Path& DataFolder() const { return m_options.dataFolder; }

    /// Adds a system, to be found as `Interface`.
    template <class Interface>
    Interface& AddSystem(std::unique_ptr<Interface> system) {
        return static_cast<Interface&>(*m_systems.emplace_back(typeid(Interface), std::move(system)).second);
    }
    System* FindSystem(std::type_index type) const;

    /// An active, empty object below `parent`, or else a root of the active scene.
    Object& CreateObject(std::string name, Object* parent = nullptr);
    /// The first object that `matches`: persistent ones first, then scene by scene, depth first.
    Object* FindObject(const std::function<bool(Object&)>& matches, Inactive inactive = Inactive::Skip);
    /// Changes whenever a search might find something that it did not find before.
    uint64_t Revision() const { return s_revision; }

    /// The scene last loaded alone; empty before the first. Scenes are loaded by `SceneLoader`.
    const std::string& ActiveSceneName() const { return m_scenes.front().name; }

    Event<> OnLowMemory;

private:
    friend class Component;
    friend class Object;
    friend class ObjectBuilder;
    friend class SceneLoader;

    /// An object outside every scene, inactive until it is linked to one.
    Object& Allocate(std::string name);
    void Adopt(Object& root, Scene& scene);
    void Wake(std::span<Object* const> roots);
    void DestroyObjectsOf(Scene& scene);
    void Revise() { ++s_revision; }
    void SetLive(Component& component, bool live);
    void StartNewComponents();
    void RunFixedSteps();
    void ForEachStarted(void (Component::*callback)());
    void ForEachSystem(void (System::*callback)());
    void DestroyTheDoomed();
    void FreeTheDead();
    void TidyLiveList();

    static inline World* s_current = nullptr;
    static inline uint64_t s_revision = 1;

    WorldOptions m_options;
    Clock m_clock;
    Random m_random;
    Random m_shuffler;
    Workers m_workers;
    Preferences m_preferences;
    std::vector<std::pair<std::type_index, std::unique_ptr<System>>> m_systems;
    AssetCache m_assets;
    RoutineScheduler m_routines{m_clock};

    std::vector<std::unique_ptr<Object>> m_objects;
    Scene m_persistentScene;
    std::list<Scene> m_scenes{1};
    std::vector<Component*> m_live;  ///< Null where one has left in this frame.
    std::vector<Ref<Component>> m_unstarted;
    std::vector<Ref<Object>> m_doomedObjects;
    std::vector<Ref<Component>> m_doomedComponents;
    std::vector<Ref<Object>> m_untidyObjects;  ///< Those that may hold destroyed components.
    bool m_hasDeadObjects = false;
    bool m_quitRequested = false;
    float m_unsimulatedSeconds = 0;
};

// Short ways to the current world.

/// Null unless that system has been added or used.
template <class T>
T* FindService() {
    return static_cast<T*>(World::Current().FindSystem(typeid(T)));
}

/// The system of that type. One that needs no arguments is made on first use; any other must have been added.
template <class T>
T& Service() {
    if (T* system = FindService<T>()) return *system;
    if constexpr (std::is_default_constructible_v<T>) {
        return World::Current().AddSystem(std::make_unique<T>());
    } else {
        throw std::logic_error("this world has no " + TypeName(typeid(T)));
    }
}

/// Seconds of game time that this frame stands for.
float DeltaTime();
/// Seconds of game time since the start.
double GameTime();
uint64_t FrameNumber();
Preferences& Prefs();
Random& Chance();

/// `auto png = co_await StartJob(EncodePng, std::move(image));` See `Workers::Start`.
template <class Work, class... Arguments>
auto StartJob(Work work, Arguments&&... arguments) {
    return World::Current().GetWorkers().Start(work, std::forward<Arguments>(arguments)...);
}

template <class T>
Result<Asset<T>> LoadAsset(std::string_view name) {
    return World::Current().Assets().Load<T>(name);
}

// These searches see active objects only.

Object* FindNamed(std::string_view name);
std::vector<Object*> FindTagged(std::string_view tag);

template <class T>
T* FindComponent() {
    Object* holder = World::Current().FindObject([](Object& object) { return object.Get<T>() != nullptr; });
    return holder ? holder->Get<T>() : nullptr;
}

template <class T>
std::vector<T*> FindComponents() {
    std::vector<T*> all;
    World::Current().FindObject([&](Object& object) {
        for (T* component : object.GetAll<T>()) all.push_back(component);
        return false;
    });
    return all;
}

}  // namespace cw
