/*
 * Reads a bundle, mounts its files and loads the first scene found in them next to the current
 * one. OnStart settles the name and runs LoadBundle, which waits for OpenLevel and then applies
 * the sky, the equipment mode and the game components. A bundle that does not open comes back as a
 * failed Result, and LoadLevel takes over from there.
 */
#include "player/flow/bundle_loader.h"

#include "platform/formats/bundle.h"
#include "platform/render/level_lighting.h"
#include "platform/render/mesh_renderer.h"
#include "platform/scene/scene_loader.h"
#include "platform/scene/type_info.h"
#include "player/flow/load_level.h"

namespace cw {
namespace {

constexpr std::string_view BundleNameKey = "BundleName";

// The name is taken by value because the coroutine may outlive the caller's string. The wait ends
// on failure as well as on success, and the outcome tells them apart.
Task<Result<void>> LoadAdditively(std::string scene) {
    const std::shared_ptr<SceneLoad> load = Service<SceneLoader>().Load(std::move(scene), LoadMode::Additive);
    co_await Until([&] { return load->IsDone(); });
    co_return load->Outcome();
}

/// A renderer looks for the materials that its model names when it is first drawn, which may be after the bundle has
/// gone.
void TakeHoldOfMaterials() {
    // The search serves as a walk over the world: no object ever matches, so it does not stop
    // early, and asking each renderer for its materials makes it look them up now. Inactive
    // objects are included, since they may be drawn later.
    const auto resolve = [](Object& object) {
        for (MeshRenderer* renderer : object.GetAll<MeshRenderer>()) renderer->SharedMaterials();
        return false;
    };
    World::Current().FindObject(resolve, Inactive::Include);
}

}  // namespace

void BundleLoader::Describe(TypeInfo<BundleLoader>& type) {
    type.Field("BundleName", &BundleLoader::BundleName)
        .Field("ActivateOnLoad", &BundleLoader::ActivateOnLoad)
        .Field("LoadGameComponents", &BundleLoader::LoadGameComponents)
        .Field("EquipmentMode", &BundleLoader::EquipmentMode)
        .Field("Loading", &BundleLoader::Loading)
        .Field("Skybox", &BundleLoader::Skybox);
}

void BundleLoader::OnWake() {
    if (ActivateOnLoad) ActivateOnLoad->SetActive(false);
}

void BundleLoader::OnStart() {
    const std::string name = Prefs().GetString(BundleNameKey, BundleName);
    Prefs().Delete(BundleNameKey);
    LogInfo("Loading custom bundle -> {}/{}", BundleFolder, name);
    Run(LoadBundle(name));
}

Routine BundleLoader::LoadBundle(std::string name) {
    Loading->SetActive(true);
    const Result<void> opened = co_await OpenLevel(name);
    if (!opened) {
        LogError("Cannot open the bundle '{}': {}", name, opened.Message());
        LoadLevel::Begin(StartScreenName);
        co_return;
    }

    if (LevelLighting* lighting = LevelLighting::Current()) lighting->SetSky(Skybox);
    // Set before the game components load, so that anything in them that reads the mode on waking
    // finds this level's value.
    CWVR_Equipment::Mode = EquipmentMode;
    if (LoadGameComponents) (co_await LoadAdditively("GameComponents")).OrThrow();
    co_await EndOfFrame();
    if (ActivateOnLoad) ActivateOnLoad->SetActive(true);
    Loading->SetActive(false);
}

// Fails when the file cannot be read or unpacked, when it holds no scene, or when the scene does
// not load. The reading runs as a job, and the coroutine is suspended until it is done.
Task<Result<void>> BundleLoader::OpenLevel(std::string name) {
    auto reading = StartJob(ReadBundle, World::Current().Files(), name);
    Result<FileSet> unpacked = co_await reading;
    if (!unpacked) co_return unpacked.GetError();
    const std::optional<std::string> scene = FirstSceneIn(*unpacked);
    if (!scene) co_return Failure("it holds no scene");

    // The bundle stays mounted until this returns; what was loaded from it stays for good.
    const auto files = std::make_shared<const FileSet>(std::move(*unpacked));
    World::Current().Files().Mount(files);
    const Result<void> loaded = co_await LoadAdditively(*scene);
    // This has to come before the return, which lets go of `files`.
    TakeHoldOfMaterials();
    co_return loaded;
}

void BundleTag::Describe(TypeInfo<BundleTag>& type) {
    type.Field("ItemDesc", &BundleTag::ItemDesc);
}

REGISTER_COMPONENT(BundleLoader);
REGISTER_COMPONENT(BundleTag);

}  // namespace cw
