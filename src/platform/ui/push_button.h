#pragma once

#include "platform/ui/pointer.h"

namespace cw {

/// What a pointer can press and select. It tints the image on its object by its state.
class UIControl : public Component, public PointerHandler {
public:
    struct StateColors {
        Color Normal = Color::White;
        Color Highlighted = Color::White;
        Color Pressed = Color::White;
        Color Disabled{0.5f, 0.5f, 0.5f, 0.5f};

        static void Describe(TypeInfo<StateColors>& type);
    };

    StateColors Colors;
    bool Interactable = true;

    static void Describe(TypeInfo<UIControl>& type);

    bool OnPointer(PointerAction action, const PointerEvent& event) override;

protected:
    void OnEnable() override;
    void OnLateUpdate() override;

private:
    Color StateColor() const;

    std::optional<Color> m_tint;
    bool m_hovered = false;
    bool m_pressed = false;
};

class PushButton : public UIControl {
public:
    Event<> OnClick;  ///< Only while it is interactable.

    static void Describe(TypeInfo<PushButton>& type);

    bool OnPointer(PointerAction action, const PointerEvent& event) override;
};

}  // namespace cw
