/*
 * Runs the shelves where a player picks a saved item or a mask filter, and uploads the paint and
 * mask of picked or newly saved items. The slots share a list of themselves and a map with one
 * selection for each group. A click changes the slot's state, which sends OnCustomizedItemSelected
 * to the components on the same object, and then has the group's manager keep the slot's position
 * as a preference. Positions come from the order in which FillShelf collects the slots.
 * CustomizedMask follows the player's filter, and CustomizePostSave uploads a save as it is made.
 */
#include "artwork/customise/item_customisation.h"

#include "artwork/browsers/customized_item_data.h"
#include "artwork/storage/headset_storage.h"
#include "artwork/storage/save_folder.h"
#include "online/backend/backend_client.h"
#include "online/backend/platform_identity.h"
#include "platform/core/folders.h"
#include "platform/core/preferences.h"
#include "platform/render/material.h"
#include "platform/render/mesh_renderer.h"
#include "platform/scene/scene_loader.h"
#include "platform/scene/settings.h"
#include "platform/scene/type_info.h"
#include "player/feedback/audio_helper.h"
#include "player/rig/player.h"

namespace cw {
namespace {

constexpr float SelectionVolume = 0.25f;
constexpr float ShelfDelaySeconds = 0.1f;
constexpr float LevelDelaySeconds = 0.25f;

void Show(const Ref<Object>& mark, bool shown) {
    if (mark) mark->SetActive(shown);
}

/// The filters' shelf keeps the player's mask filter under its own key: it shows no saves (and makes no save folder),
/// and when nothing is kept yet it marks the filter that the masks show.
bool KeepsMaskFilter(std::string_view key) {
    return key == CWVR_Player::MaskFilterKey;
}

}  // namespace

// The names depend only on player and group: group "Can" of player 42 becomes 42/Can_D.png and
// 42/Can_M.png, so a later upload for the group goes to the same two names. The arguments are
// taken by value because the wait can outlast the caller.
Routine UploadItemTextures(Path paint, Path mask, std::string group, bool refresh) {
    // An upload without the player's id would land where nobody looks for it.
    co_await Until([] { return !CWVR_Platform_Base::UniqueID.empty(); });
    const std::string owner = CWVR_Platform_Base::UniqueID, bucket = Service<Settings>().Get("ItemBucket");
    co_await ChromwallMongoDB::Upload(paint, owner + "/" + group + "_D.png", bucket);
    co_await ChromwallMongoDB::Upload(mask, owner + "/" + group + "_M.png", bucket);
    if (!refresh) co_return;
    // Asked for only after both uploads have been awaited, so that the player does not fetch a new
    // paint with an old mask.
    if (const Ref<CWVR_Player> player = CWVR_Player::Instance()) player->DownloadOnlineTextureOverrides();
}

void UIMeshSelectionGroupItem::Describe(TypeInfo<UIMeshSelectionGroupItem>& type) {
    type.Field("GroupManager", &UIMeshSelectionGroupItem::GroupManager)
        .Field("Group", &UIMeshSelectionGroupItem::Group)
        .Field("SelectedMesh", &UIMeshSelectionGroupItem::SelectedMesh)
        .Field("HoverMesh", &UIMeshSelectionGroupItem::HoverMesh)
        .Field("OnPointerClickedEvent", &UIMeshSelectionGroupItem::OnPointerClickedEvent)
        .Field("OnPointEnterEvent", &UIMeshSelectionGroupItem::OnPointEnterEvent)
        .Field("OnPointLeaveEvent", &UIMeshSelectionGroupItem::OnPointLeaveEvent)
        .Field("RotateItem", &UIMeshSelectionGroupItem::RotateItem)
        .Operation("CustomizeItem", &UIMeshSelectionGroupItem::CustomizeItem);
}

void UIMeshSelectionGroupItem::OnWake() {
    Show(SelectedMesh, false);
    Show(HoverMesh, false);
    // ClearHovers reaches the other slots through this shared list, so each slot must be in it
    // from the start and leave it in OnDestroy.
    customObjects.emplace_back(this);
}

void UIMeshSelectionGroupItem::OnDestroy() {
    std::erase_if(customObjects, [this](const auto& item) { return !item || item.Get() == this; });
}

void UIMeshSelectionGroupItem::OnUpdate() {
    // Only the hover state turns the item; when the pointer leaves, it keeps the angle it has
    // reached.
    if (m_State == State::HOVER && RotateItem)
        Owner().SetLocalRotation(Owner().LocalRotation() * AngleAxis(1, Axis::Forward));
}

void UIMeshSelectionGroupItem::OnPointerEnter() {
    ClearHovers();
    OnPointEnterEvent.Raise();
    // A slot that is still selected stays so, and a second click without leaving it first does
    // nothing more than raise the event.
    if (m_State == State::NONE) SetState(State::HOVER);
}

void UIMeshSelectionGroupItem::OnPointerLeave() {
    ClearHovers();
    OnPointLeaveEvent.Raise();
    // This also ends the selected state, while the entry in selectedInGroup and the selection mark
    // remain. Coming back therefore hovers the slot again, and it can be picked once more.
    SetState(State::NONE);
}

void UIMeshSelectionGroupItem::OnPointerClicked() {
    OnPointerClickedEvent.Raise();
    if (!GroupManager || m_State != State::HOVER) return;
    SetState(State::SELECTED);
    // Must follow SetState, which has by then taken the hover mark off the group's previous
    // selection. The manager looks for hover marks to find the slot that was picked.
    if (auto* manager = GroupManager->Get<CustomizedItemsManager>()) manager->UpdateSelectedPlayerPref();
}

Vec3 UIMeshSelectionGroupItem::GetPointerSnapPosition() const {
    return HoverMesh ? HoverMesh->Position() : Owner().Position();
}

void UIMeshSelectionGroupItem::ClearHovers() {
    // Goes through a copy, so the loop stays valid should the shared list change on the way.
    for (const Ref<UIMeshSelectionGroupItem>& item : std::vector(customObjects)) {
        if (item && item->m_State != State::SELECTED) item->SetState(State::NONE);
    }
}

// Selecting returns before the hover mark is touched, and UpdateSelectedPlayerPref relies on that
// mark still showing. Leaving the selected state does not hide SelectedMesh either; that is left
// to the manager.
void UIMeshSelectionGroupItem::SetState(State state) {
    m_State = state;
    if (state == State::SELECTED) {
        // Picking the group's selection again keeps it hovered, so that its shelf marks it once more.
        if (const auto previous = selectedInGroup.find(Group);
            previous != selectedInGroup.end() && previous->second && previous->second.Get() != this) {
            previous->second->SetState(State::NONE);
        }
        selectedInGroup[Group] = this;
        Show(SelectedMesh, true);
        // Reaches the operation of that name on the slot's own object, where SelectCustomizedItem
        // uploads or SelectCustomizeMaskFilter changes the filter.
        Owner().Send("OnCustomizedItemSelected", this);
        return;
    }
    Show(HoverMesh, state == State::HOVER);
}

void CustomizedItemsManager::Describe(TypeInfo<CustomizedItemsManager>& type) {
    type.Field("SourceLevelName", &CustomizedItemsManager::SourceLevelName);
}

// A slot shows the item with both textures, so a save that lacks either one is passed over.
bool CustomizedItemsManager::ValidateSavedPath(const Path& path) {
    return Exists(path / SaveFile::Paint) && Exists(path / SaveFile::Mask);
}

Routine CustomizedItemsManager::FillShelf() {
    co_await Seconds(ShelfDelaySeconds);
    CustomizedDataItems.clear();
    // Walks depth first, a parent before its children and without the manager's own object. The
    // resulting position is what the preference stores, so reordering the slots in the scene
    // changes which one a kept number means. It is a std::function so that it can call itself.
    const std::function<void(Object&)> collect = [&](Object& object) {
        for (Object* child : object.Children()) {
            if (auto* slot = child->Get<CustomizedItemData>()) CustomizedDataItems.emplace_back(slot);
            collect(*child);
        }
    };
    collect(Owner());
    LogInfo("Customized items found for : {} : {}", SourceLevelName, CustomizedDataItems.size());

    const bool filters = KeepsMaskFilter(SourceLevelName);
    const std::vector<Path> saves =
        filters ? std::vector<Path>() : CWVR_IO::Instance()->GetSaves(false, nullptr, SourceLevelName);
    LogInfo("Saved items found : {}", saves.size());
    // A shelf that has no choice yet starts with its first slot, and that choice is stored at
    // once. For the filters nothing is written here.
    if (!filters && !Prefs().Has(SourceLevelName)) Prefs().SetInt(SourceLevelName, 0);
    const int selected = filters ? CWVR_Player::MaskFilterIndex() : Prefs().GetInt(SourceLevelName);
    for (int i = 0; i < std::ssize(CustomizedDataItems); ++i) {
        if (auto* item = CustomizedDataItems[i]->Owner().Get<UIMeshSelectionGroupItem>())
            Show(item->SelectedMesh, i == selected);
    }
    for (int i = 0; i < std::ssize(CustomizedDataItems); ++i) {
        // With eight slots and three saves this stops at position 3 and logs "3 out of 8". On the
        // filters' shelf it stops at 0, so the slots keep the texts they were given.
        if (i == std::ssize(saves)) {
            LogInfo("We loaded : {} out of {}", i, CustomizedDataItems.size());
            break;
        }
        const Path& save = saves[i];
        if (ValidateSavedPath(save)) {
            // The folder kept here is what SelectCustomizedItem reads when the slot is picked. A
            // save that fails the test still uses up its position, and the slot is left as it was.
            CustomizedDataItems[i]->String = save.string();
            Run(LoadTexture(save, &CustomizedDataItems[i]->Owner()));
        } else {
            LogInfo("Path could not be validated for saved item paint {}", save.string());
        }
        LogInfo("Setting saved data {}", save.string());
    }
}

Routine CustomizedItemsManager::LoadTexture(Path path, Ref<Object> slot) {
    for (const auto& [file, property] :
         {std::pair{SaveFile::Paint, "_PaintTex"}, std::pair{SaveFile::Mask, "_PaintMask"}}) {
        LogInfo("file://{}", (path / file).string());
        const Asset<Texture> texture = co_await CWVR_IO::Instance()->GetOnlineTexture(
            "file://" + (path / file).string(), CWVR_IO::Addresses::WebAndFiles);
        // The slot is tested after the wait, since it may have been destroyed during the download.
        // A texture that fails to load does not keep the other from being set.
        if (!texture || !slot) continue;
        if (auto* renderer = slot->Get<MeshRenderer>()) renderer->OwnMaterial().SetTexture(property, texture);
    }
}

void CustomizedItemsManager::UpdateSelectedPlayerPref() {
    for (int i = 0; i < std::ssize(CustomizedDataItems); ++i) {
        auto* item = CustomizedDataItems[i]->Owner().Get<UIMeshSelectionGroupItem>();
        if (!item) continue;
        // The pick is recognised by its visible hover mark rather than by its state. If slot 2
        // shows it, 2 is stored, slot 2 gets the selection mark and the others lose theirs; if no
        // slot shows it, the stored number stays.
        const bool hovered = item->HoverMesh && item->HoverMesh->IsActiveInHierarchy();
        if (hovered) Prefs().SetInt(SourceLevelName, i);
        Show(item->SelectedMesh, hovered);
    }
}

void SelectCustomizedItem::Describe(TypeInfo<SelectCustomizedItem>& type) {
    type.Field("LevelName", &SelectCustomizedItem::LevelName)
        .Field("AudioCategory", &SelectCustomizedItem::AudioCategory)
        .Operation("OnCustomizedItemSelected", &SelectCustomizedItem::OnCustomizedItemSelected)
        .Operation("OnCustomizedItem", &SelectCustomizedItem::OnCustomizedItem);
}

void SelectCustomizedItem::OnCustomizedItemSelected(UIMeshSelectionGroupItem* item) {
    const std::string& folder = Owner().Require<CustomizedItemData>().String;
    if (folder.empty() || !item) return;
    LogInfo("You have selected {} from group{}", folder, item->Group);
    AudioHelper::Play(AudioCategory, Owner().Position(), SelectionVolume);
    Run(Upload(item->Group, folder));
}

// Copies the group and the folder, because the caller passes references into components that may
// be gone before the upload ends.
Routine SelectCustomizedItem::Upload(std::string group, Path folder) {
    co_await UploadItemTextures(folder / SaveFile::Paint, folder / SaveFile::Mask, group);
}

void SelectCustomizedItem::OnCustomizedItem(UIMeshSelectionGroupItem*) {
    const std::string& folder = Owner().Require<CustomizedItemData>().String;
    if (!folder.empty()) Prefs().SetString("AutoLoad", folder + "/");
    // Whatever is chosen, the scene opened is "LoadLevel"; the level itself is told apart by this
    // preference, which is set before the delay begins.
    Prefs().SetString("LevelName", LevelName);
    Run(OpenLevel());
}

Routine SelectCustomizedItem::OpenLevel() {
    co_await Seconds(LevelDelaySeconds);
    Service<SceneLoader>().Load("LoadLevel");
}

void SelectCustomizeMaskFilter::Describe(TypeInfo<SelectCustomizeMaskFilter>& type) {
    type.Field("AudioCategory", &SelectCustomizeMaskFilter::AudioCategory)
        .Operation("OnCustomizedItemSelected", &SelectCustomizeMaskFilter::OnCustomizedItemSelected);
}

void SelectCustomizeMaskFilter::OnCustomizedItemSelected(UIMeshSelectionGroupItem* item) {
    const int index = Owner().Require<CustomizedItemData>().Int;
    // Here the slot's number matters and not its folder; -1 marks a slot without a filter.
    if (index == -1 || !item) return;
    AudioHelper::Play(AudioCategory, Owner().Position(), SelectionVolume);
    LogInfo("You have selected {} from group{}", index, item->Group);
    if (const Ref<CWVR_Player> player = CWVR_Player::Instance()) player->ChangeMaskFilter(index);
}

void CustomizedMask::Describe(TypeInfo<CustomizedMask>& type) {
    type.Field("Filters", &CustomizedMask::Filters).Operation("SetMaskFilter", &CustomizedMask::SetMaskFilter);
}

Routine CustomizedMask::ComeAlive() {
    co_await EndOfFrame();
    const Ref<CWVR_Player> player = CWVR_Player::Instance();
    if (!player) co_return;
    // The event tells only of later changes, so the current filter is applied by hand right after
    // subscribing.
    player->OnPaintMaskFilterChanged.Add(this, &CustomizedMask::SetMaskFilter);
    SetMaskFilter(CWVR_Player::MaskFilterIndex());
}

void CustomizedMask::OnDestroy() {
    // The player can outlive the mask, and its event must not call a component that is gone.
    if (const Ref<CWVR_Player> player = CWVR_Player::Instance()) player->OnPaintMaskFilterChanged.Remove(this);
}

void CustomizedMask::SetMaskFilter(int index) {
    for (int i = 0; i < std::ssize(Filters); ++i) {
        // Exactly one entry at most stays on: index 1 of three shows the second, and an index
        // outside the list hides them all. Empty entries are skipped but still count as positions.
        if (Filters[i]) Filters[i]->SetActive(i == index);
    }
}

void CustomizePostSave::Describe(TypeInfo<CustomizePostSave>& type) {
    type.Field("CustomizeGroupName", &CustomizePostSave::CustomizeGroupName);
}

void CustomizePostSave::OnWake() {
    // The event belongs to the class and not to an object in the level, so the subscription has to
    // be ended by hand, in OnSave or in OnDestroy.
    CWVR_IO_Android::OnSaveEvent.Add(this, &CustomizePostSave::OnSave);
}

void CustomizePostSave::OnDestroy() {
    // Needed for a level that closes without a save; after a save, OnSave has already removed the
    // subscription and this finds nothing left.
    CWVR_IO_Android::OnSaveEvent.Remove(this);
}

void CustomizePostSave::OnSave(const Path& folderPath) {
    // Only the first save after the level opened counts.
    CWVR_IO_Android::OnSaveEvent.Remove(this);
    Run(UploadItemTextures(folderPath / SaveFile::Paint, folderPath / SaveFile::Mask, CustomizeGroupName));
}

REGISTER_COMPONENT(UIMeshSelectionGroupItem);
REGISTER_COMPONENT(CustomizedItemsManager);
REGISTER_COMPONENT(SelectCustomizedItem);
REGISTER_COMPONENT(SelectCustomizeMaskFilter);
REGISTER_COMPONENT(CustomizedMask);
REGISTER_COMPONENT(CustomizePostSave);

}  // namespace cw
