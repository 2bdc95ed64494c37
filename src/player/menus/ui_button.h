#pragma once

#include "platform/ui/pointer.h"

namespace cw {

class UIImage;
class UIText;

/// The colours and sounds of any number of buttons. An empty sound name plays nothing.
class UIButtonStyle : public Component {
public:
    std::string EnterAudio, ExitAudio, ClickAudio;
    Color DefaultColor, HoverColor, HoverBorderColor, PressedColor, DisabledColor;

    static void Describe(TypeInfo<UIButtonStyle>& type);
};

/// The look, sound, feel and lock of a menu button, beside a `PushButton` and an image. What the button does is up to
/// the receivers of "OnClicked", which it sends to its own object like "PointerEnter" and "PointerExit".
class UIButton : public Component, public PointerHandler {
public:
    enum class AnimationType {
        BUTTON_WITH_LABEL,  ///< The label slides in from below, and the icon makes room.
        SIMPLE_ICON_SCALE,
    };

    Ref<UIButtonStyle> Style;
    bool IsLocked = false;
    bool OverrideColors = true;
    bool PlayAnimation = true;
    bool UseHoverBorder = true;
    // The lock rules, applied each time the button is shown.
    bool DisableInMultiplayer = false;
    bool DisableInLobby = false;
    bool DisableIfNotMasterClient = false;  ///< In multiplayer mode.
    Ref<UIText> Label;
    Ref<UIImage> IconImage;
    AnimationType m_AnimationType = AnimationType::BUTTON_WITH_LABEL;
    Color ImageDisabledColor = Color::Clear;

    static void Describe(TypeInfo<UIButton>& type);

    void SetLocked(bool locked);
    /// Call it after replacing `Style`.
    void UpdateStyle();
    void OnPointerEnter();
    void OnPointerExit();
    void OnPointerClicked() { ButtonClick(); }
    void ButtonClick();
    void ExitAnim() { Animate(false); }
    /// Has no effect.
    void SetButtonFlash(bool /*flashing*/) {}

    bool OnPointer(PointerAction action, const PointerEvent& event) override;

private:
    void OnStart() override;
    void OnEnable() override;
    void OnDisable() override;
    void ApplyLockRules();
    bool SlidesLabel() const { return PlayAnimation && m_AnimationType == AnimationType::BUTTON_WITH_LABEL; }
    void Animate(bool hovered);
    void TakeHoverBorder();

    /// One for all buttons, made anew when it has gone with the button that held it.
    static inline Ref<Object> HoverImage;
    Vec3 m_ImageScale{1};
};

}  // namespace cw
