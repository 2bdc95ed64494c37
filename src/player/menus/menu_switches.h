#pragma once

#include "platform/scene/component.h"

namespace cw {

class UIMenu;

/// Moves its menu on by itself, a while after each time that it is shown.
class UIMenuSwitch : public Component {
public:
    float Delay = 0;  ///< Seconds; 0 still waits one frame.
    std::string Menu;
    Ref<cw::UIMenu> UIMenu;  ///< The parent's when left empty.
    bool GoBack = false;

    static void Describe(TypeInfo<UIMenuSwitch>& type);

    void SwitchMenu(std::string_view menu);

private:
    void OnEnable() override { Run(SwitchAfterDelay()); }
    Routine SwitchAfterDelay();
};

/// Switches a menu when its button is clicked.
class UIEventMenuSwitch : public Component {
public:
    bool GoBack = false;
    bool GoHome = false;
    Ref<UIMenu> Menu;  ///< The nearest one above when left empty.
    bool RequiresInternetConnection = false;
    std::string MenuName;

    static void Describe(TypeInfo<UIEventMenuSwitch>& type);

    void OnClicked();

private:
    void CheckInternetConnectionAndProceed();
};

}  // namespace cw
