/*
 * Takes the player from one level to the next by way of a scene in between. Begin stores the
 * target and loads that scene, where OnStart runs DoLoad. DoLoad picks the name and leaves the
 * loading to Open, which holds the new scene back until it is ready to start. If control returns
 * from Open, the start screen is tried once.
 */
#include "player/flow/load_level.h"

#include "artwork/storage/storage.h"
#include "platform/scene/scene_loader.h"
#include "platform/scene/type_info.h"
#include "player/rig/player.h"

namespace cw {
namespace {

constexpr std::string_view LevelNameKey = "LevelName";

}  // namespace

void LoadLevel::Describe(TypeInfo<LoadLevel>& type) {
    type.Field("LevelName", &LoadLevel::LevelName).Field("Delay", &LoadLevel::Delay);
}

void LoadLevel::Begin(std::string_view levelName) {
    // The name has to be stored before the load, because DoLoad reads it in the scene that is
    // loaded here.
    Prefs().SetString(LevelNameKey, levelName);
    Service<SceneLoader>().Load("LoadLevel");
}

void LoadLevel::OnStart() {
    World::Current().Assets().ReleaseUnused();
    if (const Ref<CWVR_Player> player = CWVR_Player::Instance()) player->SetCameraOverlayStatusText("");
    Run(DoLoad());
}

Routine LoadLevel::DoLoad() {
    if (const Ref<CWVR_Player> player = CWVR_Player::Instance()) {
        player->SetCameraSphereEnabled(true, false);
        player->LockPlayer(true, true);
    }
    co_await Seconds(Delay);
    // The result goes into the field because Open reads it from there. Deleting the key keeps this
    // name from being used again by a later load that stores none.
    LevelName = Prefs().GetString(LevelNameKey, LevelName);
    Prefs().Delete(LevelNameKey);

    if (LevelName.empty()) {
        LogError("No level specified in load {}", Owner().Name());
    } else {
        co_await Open();
    }

    // A level that opens takes this scene's place, so only a failure comes this far.
    if (LevelName == StartScreenName) co_return;
    // An empty name ends up here too. When the start screen was itself the level that failed, the
    // routine has already ended, so it is not tried twice.
    LevelName = StartScreenName;
    co_await Open();
}

Routine LoadLevel::Open() {
    CWVR_IO::Scene = LevelName;
    const std::shared_ptr<SceneLoad> load = Service<SceneLoader>().Load(LevelName);
    load->allowActivation = false;
    // Starting at -1 makes even a first progress of 0 count as a change. The exchange stores the
    // new value and compares the old one, so a progress that stands still is not logged again.
    for (float lastProgress = -1; !load->IsDone();) {
        const float progress = load->Progress();
        if (std::exchange(lastProgress, progress) != progress) {
            LogInfo("Loading progress: {}%", Clamp01(progress / SceneLoad::HeldProgress) * 100);
            if (progress == SceneLoad::HeldProgress) {
                LogInfo("STARTING SCENE ACTIVATION");
                load->allowActivation = true;
            }
        }
        co_await NextFrame();
    }
    if (load->Outcome()) LogInfo("FINSIHED LOADING");
}

REGISTER_COMPONENT(LoadLevel);

}  // namespace cw
