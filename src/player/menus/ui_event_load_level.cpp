#include "player/menus/ui_event_load_level.h"

#include "multiplayer/network_manager.h"
#include "online/backend/platform_identity.h"
#include "platform/render/screen_fade.h"
#include "platform/scene/scene_loader.h"
#include "platform/scene/type_info.h"
#include "player/flow/load_level.h"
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
    if (!RequiresInternetConnection) return BeginChange();
    Run(CheckInternetConnectionAndProceed());
}

Routine UIEventLoadLevel::CheckInternetConnectionAndProceed() {
    co_await CWVR_Platform_Base::CheckConnection();
    if (!CWVR_Platform_Base::IsConnectedToInternet) {
        if (UIMenu* menu = UIMenu::GetUIMenuInParent(Owner())) menu->SetMenu("NoInternet");
    } else if (!IsNetworkAutoJoinHack) {
        BeginChange();
    }
}

// The rig runs it: a page that is switched away during the fade would leave the player locked in the dark.
void UIEventLoadLevel::BeginChange() const {
    CWVR_Player::Instance()->Run(PrepareAndLoadLevel(LevelName, BundleName));
}

Routine UIEventLoadLevel::PrepareAndLoadLevel(std::string levelName, std::string bundleName) {
    // The lobby is always a room, and so is every level while the player stays in rooms, a bundle's too: the room
    // manager goes to the level's own room, and never back into the room of the level left behind.
    const Ref<NetworkManager> network = NetworkManager::Instance();
    if (network && bundleName.empty() && levelName == NetworkManager::LobbyName) co_return network->GotoLobby();
    if (network && network->AlwaysBeNetworking && !levelName.empty() && levelName != StartScreenName) {
        co_return network->GotoOwnRoom(levelName, bundleName);
    }

    const Ref<CWVR_Player> player = CWVR_Player::Instance();
    player->LockPlayer(true, true);
    player->Fade->FadeOut(FadeSeconds);
    co_await Seconds(FadeSeconds);
    if (network) {
        co_await network->StoreRoomPaintOnLeaving();
        if (levelName == StartScreenName) network->Disconnect();
    }

    player->SetCameraSphereEnabled(true, false);
    // The sphere hides the level now, and under the fade nobody could read what it says.
    player->Fade->FadeIn(RevealSeconds);
    if (!bundleName.empty()) Prefs().SetString("BundleName", bundleName);
    if (!levelName.empty()) Prefs().SetString("LevelName", levelName);
    LogInfo("Loading level {}", levelName);
    player->SetCameraOverlayStatusText("");

    Service<SceneLoader>().Load("LoadLevel");
    LogInfo("SCENE FINISHED LOADING.. NOW UNLOADING UNUSED ASSETS");
}

}  // namespace cw
