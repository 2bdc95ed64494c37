#pragma once

// Companions of a button that answer its messages.

#include "platform/scene/component.h"

namespace cw {

/// Writes its title on the phone while the button is hovered.
class UIButtonTooltip : public Component {
public:
    std::string TooltipTitle;  ///< A term.
    std::string Tooltip;
    bool IsLocked = false;

    static void Describe(TypeInfo<UIButtonTooltip>& type);

    void PointerEnter();
    void PointerExit();
    void SetLocked(bool locked) { IsLocked = locked; }
};

/// Flips a preference between 1 and 0. It hears both a `PushButton` and a `UIButton` on its object, so beside the two
/// it flips twice: put it on an object of its own and bind the button to it.
class UIButtonPlayerPref : public Component {
public:
    std::string PlayerPref;
    bool DefaultOn = true;

    static void Describe(TypeInfo<UIButtonPlayerPref>& type);

    void OnClicked();

private:
    void OnStart() override;
};

/// Runs the calls that the scene binds to a click.
class UIEventSendMessage : public Component {
public:
    Event<> invokeMethod;

    static void Describe(TypeInfo<UIEventSendMessage>& type);

    void OnClicked() { invokeMethod.Raise(); }
};

}  // namespace cw
