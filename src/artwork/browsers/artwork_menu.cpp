/*
 * Shows saves one at a time and lets the player load, share or delete the one in view. The list
 * m_Saves and the position m_Index are the shared state: enabling the page fills the list, Step
 * moves the position, and UpdateUI draws what it points at. The player's actions work on that same
 * entry and do nothing while the list is empty. Deleting leaves the list as it is until the next
 * refresh reads it again.
 */
#include "artwork/browsers/artwork_menu.h"

#include "artwork/storage/save_folder.h"
#include "artwork/storage/storage.h"
#include "online/backend/backend_client.h"
#include "online/backend/platform_identity.h"
#include "platform/scene/type_info.h"
#include "platform/ui/image.h"
#include "platform/ui/push_button.h"
#include "platform/ui/text.h"
#include "player/menus/ui_menu.h"
#include "player/phone/phone_reports.h"
#include "player/shared/helpers.h"

namespace cw {

void UIArtworkMenu::Describe(TypeInfo<UIArtworkMenu>& type) {
    type.Field("DateTimeText", &UIArtworkMenu::DateTimeText)
        .Field("PreviewImage", &UIArtworkMenu::PreviewImage)
        .Field("Button", &UIArtworkMenu::Button)
        .Field("NextButton", &UIArtworkMenu::NextButton)
        .Field("PrevButton", &UIArtworkMenu::PrevButton)
        .Field("IndexText", &UIArtworkMenu::IndexText)
        .Field("Menu", &UIArtworkMenu::Menu)
        .Operation("Next", &UIArtworkMenu::Next)
        .Operation("Prev", &UIArtworkMenu::Prev)
        .Operation("OnPointerClicked", &UIArtworkMenu::OnPointerClicked)
        .Operation("DeleteArtworkClicked", &UIArtworkMenu::DeleteArtworkClicked)
        .Operation("Share", &UIArtworkMenu::Share);
}

void UIArtworkMenu::OnWake() {
    Button->OnClick.Add(this, &UIArtworkMenu::OnPointerClicked);
}

void UIArtworkMenu::RefreshSavedItems() {
    const Ref<CWVR_IO> storage = CWVR_IO::Instance();
    if (!storage) return LogError("UIArtworkMenu requires the CWVR_IO component in the scene.");
    // Back to the first entry, since the old position may lie beyond the end of a shorter list.
    m_Index = 0;
    m_Saves = storage->GetSaves(true);
    if (m_Saves.empty()) return Menu->SetMenu("NoSaved");
    UpdateUI();
}

void UIArtworkMenu::Step(int step) {
    if (m_Saves.empty()) return;
    // With three saves, Prev on the first passes -1 and Next on the last passes 3; Wrap has to
    // turn these into 2 and 0, because UpdateUI indexes without a check.
    m_Index = Helpers::Wrap(m_Index + step, static_cast<int>(m_Saves.size()));
    UpdateUI();
}

// Needs a list that is not empty and a position within it; both callers see to that.
void UIArtworkMenu::UpdateUI() {
    // A save without a thumbnail must not pass for the one before it: the player may be about to delete it.
    PreviewImage->SetTexture(nullptr);
    CWVR_IO::Instance()->LoadTextureIntoImage(m_Saves[m_Index] / SaveFile::Thumbnail, *PreviewImage);
    DateTimeText->SetText(ReadableTimeStamp(m_Saves[m_Index].filename().native()));
    // Counted from one for the player: position 0 of 3 reads "1 / 3".
    IndexText->SetText(fmt::format("{} / {}", m_Index + 1, m_Saves.size()));
    NextButton->SetActive(m_Saves.size() > 1);
    PrevButton->SetActive(m_Saves.size() > 1);
}

void UIArtworkMenu::OnPointerClicked() {
    if (m_Saves.empty()) return;
    LogInfo("Loading save {}", m_Saves[m_Index].string());
    CWVR_IO::Instance()->Load(m_Saves[m_Index]);
}

void UIArtworkMenu::Share() {
    if (m_Saves.empty()) return;
    if (!CWVR_Platform_Base::IsConnectedToInternet) return Menu->SetMenu("NoInternet");
    ChromwallMongoDB::Instance()->Share(m_Saves[m_Index].string());
}

void UIArtworkMenu::DeleteArtworkClicked() {
    if (m_Saves.empty()) return;
    // The path is copied into the callback, so the answer applies to the save that was asked about
    // even if the page has moved on or refreshed in the meantime.
    AskForConfirmation(*Menu, *this, [this, save = m_Saves[m_Index]](bool confirmed) {
        if (confirmed) return Delete(save);
        // The page is kept off the back stack, where it would trap a player who has no saves.
        Menu->SetMenu(Owner().Get<UIMenuItem>());
    });
}

void UIArtworkMenu::Delete(const Path& save) {
    LogInfo("We are deleting {}", save.string());
    const Result<void> deleted = DeleteSave(save);
    if (!deleted) LogError("Error occured deleting {}: {}", save.string(), deleted.Message());
    Menu->SetMenu(deleted ? "ArtworkDeleted" : "DeleteFailed");
}

REGISTER_COMPONENT(UIArtworkMenu);

}  // namespace cw
