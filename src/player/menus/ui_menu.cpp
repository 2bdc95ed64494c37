/*
 * Switches between the pages of a menu and keeps a stack for going back. At the start the pages
 * are collected from the object tree and hidden, and then the home page is shown. Changes by name,
 * by the back button and by the controller all end in `SetMenu(UIMenuItem*)`, which alone swaps
 * the active page and pushes the one being left.
 */
#include "player/menus/ui_menu.h"

#include "platform/scene/type_info.h"
#include "platform/ui/text.h"
#include "player/input/controller.h"
#include "player/phone/phone.h"
#include "player/rig/player.h"

namespace cw {

REGISTER_COMPONENT(UIMenuItem);
REGISTER_COMPONENT(UIMenu);

void UIMenuItem::Describe(TypeInfo<UIMenuItem>& type) {
    type.Field("Name", &UIMenuItem::Name)
        .Field("AddedToStack", &UIMenuItem::AddedToStack)
        .Field("ShowBackUI", &UIMenuItem::ShowBackUI)
        .Field("RequriesInternetConnection", &UIMenuItem::RequriesInternetConnection);
}

// "SetMenu" is bound to `ShowPage` because `SetMenu` is overloaded and its name alone does not
// pick a function.
void UIMenu::Describe(TypeInfo<UIMenu>& type) {
    type.Field("HomeMenu", &UIMenu::HomeMenu)
        .Field("BackButtonUI", &UIMenu::BackButtonUI)
        .Field("MessageDialogText", &UIMenu::MessageDialogText)
        .Operation("SetMenu", &UIMenu::ShowPage)
        .Operation("GoBack", &UIMenu::GoBack)
        .Operation("GoHome", &UIMenu::GoHome)
        .Operation("SendConfirmationEvent", &UIMenu::SendConfirmationEvent);
}

// The pages have to be collected first, since `GoHome` finds the home page by name among them.
void UIMenu::OnStart() {
    RecurseChildren(Owner());
    GoHome();
}

void UIMenu::RecurseChildren(const Object& parent) {
    // A copy is walked because switching a child off may run code that changes the list.
    for (Object* child : std::vector(parent.Children())) {
        if (UIMenuItem* page = child->Get<UIMenuItem>()) {
            m_MenuItems.push_back(page);
            child->SetActive(false);
        }
        RecurseChildren(*child);
    }
}

void UIMenu::SetMenu(std::string_view name, std::optional<std::string_view> messageDialogText) {
    LogInfo("Setting Menu : {}", name);
    for (UIMenuItem* page : m_MenuItems) {
        if (!page || page->Name != name) continue;
        // Set before the switch, so the text also changes when the page is already shown and the
        // call below returns early.
        if (messageDialogText && MessageDialogText) MessageDialogText->SetTerm(*messageDialogText);
        SetMenu(page);
    }
}

void UIMenu::SetMenu(UIMenuItem* menuItem) {
    if (m_CurrentSelectedMenuItem) {
        if (m_CurrentSelectedMenuItem == menuItem) return;
        // Raised before the switch: a listener that asks for the current page still gets the old
        // one.
        if (menuItem) OnMenuChanged.Raise(menuItem->Name);
        if (m_CurrentSelectedMenuItem->AddedToStack) m_MenuStack.push_back(m_CurrentSelectedMenuItem);
        m_CurrentSelectedMenuItem->Owner().SetActive(false);
    }
    m_CurrentSelectedMenuItem = menuItem;
    if (menuItem) {
        if (BackButtonUI) BackButtonUI->SetActive(menuItem->ShowBackUI);
        menuItem->Owner().SetActive(true);
    }
    if (const Ref<Phone> phone = Phone::Instance()) phone->ClearTooltips();
}

void UIMenu::GoBack() {
    // A page left for a question and shown again after it is already on the stack; going back to it would do nothing,
    // and the press would seem lost.
    while (!m_MenuStack.empty() && m_MenuStack.back().Get() == m_CurrentSelectedMenuItem.Get()) m_MenuStack.pop_back();
    if (m_MenuStack.empty()) return;
    // `SetMenu` pushes the page being left, so the target's own entry has to be taken out
    // afterwards. With A, B on the stack and C shown, going back shows B and makes the stack A, B,
    // C; erasing B leaves A, C.
    UIMenuItem* top = m_MenuStack.back();
    SetMenu(top);
    const auto oldest = std::ranges::find(m_MenuStack, top, &Ref<UIMenuItem>::Get);
    if (oldest != m_MenuStack.end()) m_MenuStack.erase(oldest);
}

void UIMenu::OnUpdate() {
    const Ref<CWVR_Player> player = CWVR_Player::Instance();
    if (!player || !m_CurrentSelectedMenuItem || player->IsPlayerLocked()) return;
    // The controller button obeys the same flag as the visible back button, so it does nothing on
    // pages that do not offer one.
    if (player->GetController(true)->ButtonTwoPressed() && m_CurrentSelectedMenuItem->ShowBackUI) GoBack();
}

UIMenu* UIMenu::GetUIMenuInParent(const Object& object) {
    return object.Parent() ? object.Parent()->GetInParents<UIMenu>() : nullptr;
}

}  // namespace cw
