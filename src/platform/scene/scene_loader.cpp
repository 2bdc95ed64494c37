/*
 * Brings scenes in either at once or through a queue, and both ways end in Activate. Load starts
 * reading immediately, but OnEndFrame advances only the front of the queue, so scenes enter in the
 * order they were asked for and a held one keeps those behind it waiting.
 */
#include "platform/scene/scene_loader.h"

#include "platform/scene/object_builder.h"

namespace cw {

bool SceneLoader::Exists(std::string_view name) const {
    return World::Current().Files().Exists(fmt::format("scenes/{}.yaml", name));
}

std::shared_ptr<SceneLoad> SceneLoader::Load(std::string name, LoadMode mode) {
    auto load = std::make_shared<SceneLoad>();
    // Uses the name before the next statement moves it away.
    load->m_reading.emplace(StartJob(Blueprint::OfScene, World::Current().Files(), name));
    load->m_name = std::move(name);
    load->m_mode = mode;
    return m_queue.emplace_back(std::move(load));
}

Result<void> SceneLoader::LoadNow(const std::string& name, LoadMode mode) {
    const auto blueprints = Blueprint::OfScene(World::Current().Files(), name);
    if (!blueprints) return blueprints.GetError();
    return Activate(name, mode, *blueprints);
}

void SceneLoader::OnEndFrame() {
    // A use count of 1 means that the queue alone holds the load, so nobody is left to allow it,
    // and it would block the queue for good.
    std::erase_if(m_queue, [](const auto& load) { return !load->allowActivation && load.use_count() == 1; });
    if (m_queue.empty()) return;

    // A copy of the pointer, because the outcome is still read after the pop.
    const std::shared_ptr<SceneLoad> load = m_queue.front();
    Advance(*load);
    if (!load->IsDone()) return;
    m_queue.pop_front();
    if (load->Outcome()) return;
    // A name may come from anywhere, but a scene that is there and broken is the game's own defect.
    WriteLog(Exists(load->m_name) ? LogLevel::Fault : LogLevel::Error, load->Outcome().Message());
}

void SceneLoader::Advance(SceneLoad& load) {
    if (!load.m_blueprints) {
        if (!load.m_reading->IsOver(World::Current().GetClock())) return;
        auto blueprints = load.m_reading->Take();
        if (!blueprints) return void(load.m_outcome = blueprints.GetError());
        load.m_blueprints = std::move(*blueprints);
    }
    // The blueprints stay in the load, so a later frame skips the reading and goes straight to
    // activation.
    if (!load.allowActivation) return;
    load.m_outcome = Activate(load.m_name, load.m_mode, *load.m_blueprints);
    load.m_blueprints.reset();
}

Result<void> SceneLoader::Activate(const std::string& name, LoadMode mode, std::span<const Blueprint> blueprints) {
    // Built before anything is destroyed, so a scene that fails here leaves the loaded ones
    // untouched.
    const Result<std::vector<Object*>> roots = ObjectBuilder::Build(blueprints);
    if (!roots) return roots.GetError();

    World& world = World::Current();
    if (mode == LoadMode::Single) {
        std::vector<std::string> unloaded;
        for (Scene& scene : world.m_scenes) {
            world.DestroyObjectsOf(scene);
            if (!scene.name.empty()) unloaded.push_back(scene.name);
        }
        // Last callbacks may have put new objects into the active scene, which therefore goes last.
        world.DestroyObjectsOf(world.m_scenes.front());
        world.FreeTheDead();
        // The single scene is now both the front, which is the active one, and the back, which
        // adopts the roots below. An additive scene joins at the back and leaves the active one as
        // it was.
        world.m_scenes.assign(1, Scene{name});
        for (const std::string& gone : unloaded) OnSceneUnloaded.Raise(gone);
    } else {
        world.m_scenes.push_back({name});
    }

    // Every root is in the scene before the first component wakes, so waking code finds the scene
    // complete.
    for (Object* root : *roots) world.Adopt(*root, world.m_scenes.back());
    world.Wake(*roots);
    OnSceneLoaded.Raise(name, mode);
    return {};
}

}  // namespace cw
