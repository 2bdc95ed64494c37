/*
 * Moves a UIMenu to another page, after a delay or on a click. A menu that is not set is looked
 * for on first use and then kept, and an error is logged if there is none. In both classes GoBack
 * wins over a named page.
 */
#include "player/menus/menu_switches.h"

#include "online/backend/platform_identity.h"
#include "platform/scene/type_info.h"
#include "player/menus/ui_menu.h"

namespace cw {

REGISTER_COMPONENT(UIMenuSwitch);
REGISTER_COMPONENT(UIEventMenuSwitch);

void UIMenuSwitch::Describe(TypeInfo<UIMenuSwitch>& type) {
    type.Field("Delay", &UIMenuSwitch::Delay)
        .Field("Menu", &UIMenuSwitch::Menu)
        .Field("UIMenu", &UIMenuSwitch::UIMenu)
        .Field("GoBack", &UIMenuSwitch::GoBack)
        .Operation("SwitchMenu", &UIMenuSwitch::SwitchMenu);
}

Routine UIMenuSwitch::SwitchAfterDelay() {
    co_await Seconds(Delay);
    // Menu is read after the wait, so a name changed during the delay still counts.
    SwitchMenu(Menu);
}

void UIMenuSwitch::SwitchMenu(std::string_view menu) {
    // Only the direct parent is asked. The cw:: is needed because the member UIMenu hides the
    // class of that name here.
    if (!UIMenu && Owner().Parent()) UIMenu = Owner().Parent()->Get<cw::UIMenu>();
    if (!UIMenu) return LogError("{} has no menu to switch", DebugName());
    GoBack ? UIMenu->GoBack() : UIMenu->SetMenu(menu);
}

void UIEventMenuSwitch::Describe(TypeInfo<UIEventMenuSwitch>& type) {
    type.Field("GoBack", &UIEventMenuSwitch::GoBack)
        .Field("GoHome", &UIEventMenuSwitch::GoHome)
        .Field("Menu", &UIEventMenuSwitch::Menu)
        .Field("RequiresInternetConnection", &UIEventMenuSwitch::RequiresInternetConnection)
        .Field("MenuName", &UIEventMenuSwitch::MenuName)
        .Operation("OnClicked", &UIEventMenuSwitch::OnClicked);
}

void UIEventMenuSwitch::OnClicked() {
    if (!Menu) Menu = UIMenu::GetUIMenuInParent(Owner());
    if (!Menu) return LogError("Could not find a controlling menu");
    // The order decides when several flags are set: GoHome beats GoBack, and neither asks for a
    // connection.
    if (GoHome) return Menu->GoHome();
    if (GoBack) return Menu->GoBack();
    if (RequiresInternetConnection) return CheckInternetConnectionAndProceed();
    Menu->SetMenu(MenuName);
}

void UIEventMenuSwitch::CheckInternetConnectionAndProceed() {
    // Menu must be set by now, which OnClicked sees to. The connection is judged at the click, and
    // without one the page named NoInternet opens in place of MenuName.
    Menu->SetMenu(CWVR_Platform_Base::IsConnectedToInternet ? MenuName : "NoInternet");
}

}  // namespace cw
