#pragma once

#include <optional>

#include "platform/scene/component.h"

namespace cw {

class UIText;

/// Makes its object a page of the menus above it.
class UIMenuItem : public Component {
public:
    std::string Name;
    bool AddedToStack = true;  ///< Leaving it puts it on the back stack.
    bool ShowBackUI = false;
    bool RequriesInternetConnection = false;

    static void Describe(TypeInfo<UIMenuItem>& type);
};

/// Shows one of the pages below it at a time. It collects them when it starts, those of a nested menu included.
class UIMenu : public Component {
public:
    /// For a yes or no: listen, show "ConfirmationDialog", and stop listening when the answer comes.
    Event<bool> OnConfirmationEvent;
    /// With the new page's name; not for the first page.
    Event<const std::string&> OnMenuChanged;
    std::string HomeMenu = "GameMode";
    Ref<Object> BackButtonUI;
    Ref<UIText> MessageDialogText;

    static void Describe(TypeInfo<UIMenu>& type);

    /// An unknown name changes nothing. The dialog text is a term.
    void SetMenu(std::string_view name, std::optional<std::string_view> messageDialogText = {});
    void SetMenu(UIMenuItem* menuItem);
    /// The page being left goes on the stack as always, so going back twice returns to it.
    void GoBack();
    void GoHome() { SetMenu(HomeMenu); }
    UIMenuItem* GetCurrentMenuItem() const { return m_CurrentSelectedMenuItem; }
    void SendConfirmationEvent(bool confirm) { OnConfirmationEvent.Raise(confirm); }

    /// Not counting the object itself.
    static UIMenu* GetUIMenuInParent(const Object& object);

private:
    void OnStart() override;
    void OnUpdate() override;
    void RecurseChildren(const Object& parent);
    void ShowPage(std::string_view name) { SetMenu(name); }

    std::vector<Ref<UIMenuItem>> m_MenuItems;
    Ref<UIMenuItem> m_CurrentSelectedMenuItem;
    std::vector<Ref<UIMenuItem>> m_MenuStack;
};

}  // namespace cw
