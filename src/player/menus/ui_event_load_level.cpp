#include "player/menus/ui_event_load_level.h"

#include "online/backend/platform_identity.h"
#include "platform/render/screen_fade.h"
#include "platform/scene/scene_loader.h"
#include "platform/scene/type_info.h"
#include "player/menus/ui_menu.h"
#include "player/rig/player.h"

namespace cw {
namespace {

constexpr float FadeSeconds = 0.5f;
constexpr float RevealSeconds = 0.15f;

}  // namespace

REGISTER_COMPONENT(UIEventLoadLevel);

void UIEventLoadLevel::Describe(TypeInfo<UIEventLoadLevel>& type) {
    type.Field("BundleName", &UIEventLoadLevel::BundleName)
        .Field("LevelName", &UIEventLoadLevel::LevelName)
        .Field("RequiresInternetConnection", &UIEventLoadLevel::RequiresInternetConnection)
        .Field("IsNetworkAutoJoinHack", &UIEventLoadLevel::IsNetworkAutoJoinHack)
        .Operation("OnClicked", &UIEventLoadLevel::OnClicked);
}

void UIEventLoadLevel::OnClicked() {
    Run(RequiresInternetConnection ? CheckInternetConnectionAndProceed() : PrepareAndLoadLevel());
}

Routine UIEventLoadLevel::CheckInternetConnectionAndProceed() {
    co_await CWVR_Platform_Base::CheckConnection();
    if (!CWVR_Platform_Base::IsConnectedToInternet) {
        if (UIMenu* menu = UIMenu::GetUIMenuInParent(Owner())) menu->SetMenu("NoInternet");
    } else if (!IsNetworkAutoJoinHack) {
        Run(PrepareAndLoadLevel());
    }
}

Routine UIEventLoadLevel::PrepareAndLoadLevel() {
    const Ref<CWVR_Player> player = CWVR_Player::Instance();
    player->LockPlayer(true, true);
    player->Fade->FadeOut(FadeSeconds);
    co_await Seconds(FadeSeconds);

    player->SetCameraSphereEnabled(true, false);
    // The sphere hides the level now, and under the fade nobody could read what it says.
    player->Fade->FadeIn(RevealSeconds);
    if (!BundleName.empty()) Prefs().SetString("BundleName", BundleName);
    if (!LevelName.empty()) Prefs().SetString("LevelName", LevelName);
    LogInfo("Loading level {}", LevelName);
    player->SetCameraOverlayStatusText("");

    Service<SceneLoader>().Load("LoadLevel");
    LogInfo("SCENE FINISHED LOADING.. NOW UNLOADING UNUSED ASSETS");
}

}  // namespace cw
