/*
 * Keeps one persistent root for the whole run and ties it to the scene loader. A spawn point
 * creates the root from its template at its own pose, or removes itself when a root exists
 * already. From then on the root passes each loaded scene's name down its tree and frees assets
 * after an unload.
 */
#include "player/rig/game_components.h"

#include "platform/headset/headset.h"
#include "platform/render/graphics.h"
#include "platform/scene/scene_loader.h"
#include "platform/scene/type_info.h"

namespace cw {

void GameComponents::OnStart() {
    SceneLoader& loader = Service<SceneLoader>();
    loader.OnSceneLoaded.Add(this, [this](const std::string& name, LoadMode) { AnnounceScene(name); });
    // Assets go first, so that textures deleted by the release can then be let go by the graphics
    // service, if there is one.
    loader.OnSceneUnloaded.Add(this, [] {
        World::Current().Assets().ReleaseUnused();
        if (Graphics* graphics = FindService<Graphics>()) graphics->LetGoOfDeletedTextures();
    });
    Owner().MakePersistent();
}

void GameComponents::AnnounceScene(const std::string& name) {
    if (name == "LoadLevel") return;
    if (!Owner().Broadcast("SceneChangedEvent", name)) LogError("SceneChangedEvent has no receiver");
}

REGISTER_COMPONENT(GameComponents);

void PlayerSpawnPoint::Describe(TypeInfo<PlayerSpawnPoint>& type) {
    type.Field("RootTemplate", &PlayerSpawnPoint::RootTemplate).Field("FFRL", &PlayerSpawnPoint::FFRL);
}

void PlayerSpawnPoint::OnStart() {
    // Stands before the early return so that a later level's setting is applied too.
    Service<Headset>().SetFoveation(FFRL);
    if (GameComponents::Instance()) return DestroyNow();
    RootTemplate->Instantiate(Owner().WorldPose());
}

REGISTER_COMPONENT(PlayerSpawnPoint);

void CWVR_PlayerSpawn::Describe(TypeInfo<CWVR_PlayerSpawn>& type) {
    type.Field("SpawnPoints", &CWVR_PlayerSpawn::SpawnPoints)
        .Field("ConsoleTemplate", &CWVR_PlayerSpawn::ConsoleTemplate)
        .Field("HeadsetTemplate", &CWVR_PlayerSpawn::HeadsetTemplate)
        .Field("DesktopTemplate", &CWVR_PlayerSpawn::DesktopTemplate);
}

REGISTER_COMPONENT(CWVR_PlayerSpawn);

}  // namespace cw
