/*
 * Runs a carousel over the children of a list object, showing one entry's title and picture at a
 * time. The entries are gathered once at the start, and from then on the index is the only state
 * that moves: stepping changes it, and drawing and clicking both read it through `CurrentEntry`. A
 * click goes either to the entry itself or, for locations, to the network manager as a room
 * change.
 */
#include "player/menus/ui_image_menu.h"

#include "multiplayer/crews/multiplayer_phone_menu.h"
#include "multiplayer/crews/player_row.h"
#include "multiplayer/network_manager.h"
#include "platform/locale/localization.h"
#include "platform/locale/unicode.h"
#include "platform/render/texture.h"
#include "platform/scene/type_info.h"
#include "platform/ui/image.h"
#include "platform/ui/push_button.h"
#include "platform/ui/text.h"
#include "player/menus/ui_event_load_level.h"
#include "player/shared/helpers.h"

namespace cw {
namespace {

/// A level of the game's own that another player's realm can have a room in; a bundled one cannot.
bool IsRoom(const Object& entry) {
    // An entry without a `UIEventLoadLevel` names no level, so it counts as no room.
    const auto* level = entry.Get<UIEventLoadLevel>();
    return level && level->BundleName.empty() && MultiplayerPhoneMenu::IsJoinableLevel(level->LevelName);
}

}  // namespace

REGISTER_COMPONENT(UIImageMenuItem);
REGISTER_COMPONENT(LevelPicture);
REGISTER_COMPONENT(UIImageMenu);

void UIImageMenuItem::Describe(TypeInfo<UIImageMenuItem>& type) {
    type.Field("Header", &UIImageMenuItem::Header)
        .Field("SubHeader", &UIImageMenuItem::SubHeader)
        .Field("Image", &UIImageMenuItem::Image);
}

void LevelPicture::Describe(TypeInfo<LevelPicture>& type) {
    type.Field("LevelName", &LevelPicture::LevelName).Field("Thumbnail", &LevelPicture::Thumbnail);
}

// When no picture can be loaded, both the entry and the thumbnail keep what they were set up with.
void LevelPicture::OnWake() {
    const Result<Asset<Texture>> picture = LoadAsset<Texture>("levels/" + LevelName);
    if (!picture) return;
    Owner().Require<UIImageMenuItem>().Image = *picture;
    Thumbnail->SetTexture(*picture);
}

void UIImageMenu::Describe(TypeInfo<UIImageMenu>& type) {
    type.Field("ListPrefab", &UIImageMenu::ListPrefab)
        .Field("HeaderText", &UIImageMenu::HeaderText)
        .Field("Image", &UIImageMenu::Image)
        .Field("Button", &UIImageMenu::Button)
        .Field("IsMultiplayerLocationsMenu", &UIImageMenu::IsMultiplayerLocationsMenu)
        .Field("OnlineUIItem", &UIImageMenu::OnlineUIItem)
        .Operation("Next", &UIImageMenu::Next)
        .Operation("Prev", &UIImageMenu::Prev);
}

// Children added to the list after this do not appear, and those without a `UIImageMenuItem` are
// passed over.
void UIImageMenu::OnStart() {
    Button->OnClick.Add(this, &UIImageMenu::OnPointerClicked);
    for (Object* child : ListPrefab->Children()) {
        UIImageMenuItem* entry = child->Get<UIImageMenuItem>();
        if (entry && (!IsMultiplayerLocationsMenu || IsRoom(*child))) Entries.push_back(entry);
    }
    // The title is translated when it is drawn, so a change of language needs a redraw.
    Service<Localization>().OnLanguageChanged.Add(this, &UIImageMenu::UpdateUI);
    UpdateUI();
}

UIImageMenuItem* UIImageMenu::CurrentEntry() const {
    // Only existing entries were collected, so an empty reference here means that the entry has
    // gone since the start.
    if (!Entries.empty() && Entries[m_Index]) return Entries[m_Index];
    LogWarning("{} has no entry to show", DebugName());
    return nullptr;
}

void UIImageMenu::Step(int by) {
    // With 4 entries, Next from 3 asks for 4 and Prev from 0 asks for -1. `CurrentEntry` indexes
    // with the result, so `Wrap` has to bring both into 0 to 3. An empty list is kept away from
    // it, having no valid index.
    if (!Entries.empty()) m_Index = Helpers::Wrap(m_Index + by, std::ssize(Entries));
    UpdateUI();
}

void UIImageMenu::UpdateUI() {
    const UIImageMenuItem* entry = CurrentEntry();
    if (!entry) return;
    HeaderText->SetText(ToUpper(Service<Localization>().Translate(entry->Header)));
    if (entry->Image) Image->SetTexture(entry->Image);
}

void UIImageMenu::OnPointerClicked() {
    const UIImageMenuItem* entry = CurrentEntry();
    if (!entry) return;
    if (!IsMultiplayerLocationsMenu) {
        entry->Owner().Send("OnClicked");
        return;
    }
    const Ref<NetworkManager> network = NetworkManager::Instance();
    if (!OnlineUIItem || !network) return;
    // `Require` can rely on the level being there, because `IsRoom` let only entries with a
    // `UIEventLoadLevel` into a carousel of locations.
    network->GotoRoom(entry->Owner().Require<UIEventLoadLevel>().LevelName, OnlineUIItem->GetNetworkRealm(),
                      OnlineUIItem->GetUserName(), OnlineUIItem->GetProfilePictureUrl());
}

}  // namespace cw
