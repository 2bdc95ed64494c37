/*
 * Keeps the hover and press state of a control and fades the tint of its image towards the
 * matching colour. Pointer actions only set flags; the late update reads them each frame. A push
 * button adds the click and leaves all other actions to the base.
 */
#include "platform/ui/push_button.h"

#include "platform/scene/type_info.h"
#include "platform/ui/image.h"

namespace cw {
namespace {

constexpr float TintFadeSeconds = 0.1f;

}  // namespace

REGISTER_COMPONENT(PushButton);

void UIControl::StateColors::Describe(TypeInfo<StateColors>& type) {
    type.Field("Normal", &StateColors::Normal)
        .Field("Highlighted", &StateColors::Highlighted)
        .Field("Pressed", &StateColors::Pressed)
        .Field("Disabled", &StateColors::Disabled);
}

void UIControl::Describe(TypeInfo<UIControl>& type) {
    type.Field("Colors", &UIControl::Colors).Field("Interactable", &UIControl::Interactable);
}

bool UIControl::OnPointer(PointerAction action, const PointerEvent&) {
    switch (action) {
        case PointerAction::Enter: m_hovered = true; return true;
        case PointerAction::Exit: m_hovered = false; return true;
        case PointerAction::Down: m_pressed = true; return true;
        case PointerAction::Up:
        case PointerAction::Deselect: m_pressed = false; return true;
        default: return false;
    }
}

void UIControl::OnEnable() {
    // A disabled control receives no `Exit` or `Up`, so old flags could otherwise stick.
    m_hovered = m_pressed = false;
    // Without a tint, the next update takes the target colour at once instead of fading.
    m_tint.reset();
}

Color UIControl::StateColor() const {
    if (!Interactable) return Colors.Disabled;
    // Pressed wins over hovered.
    return m_pressed ? Colors.Pressed : m_hovered ? Colors.Highlighted : Colors.Normal;
}

void UIControl::OnLateUpdate() {
    const Color target = StateColor();
    if (m_tint == target) return;
    const Vec4 remaining = target.Rgba() - m_tint.value_or(target).Rgba();
    // The speed is constant: a distance of 1 in RGBA takes 0.1 seconds. White to the default
    // disabled colour is such a distance, so at 0.02 seconds a frame each step covers 0.2.
    const float step = DeltaTime() / TintFadeSeconds;
    m_tint = glm::length(remaining) <= step ? target : Color::From(m_tint->Rgba() + glm::normalize(remaining) * step);
    if (UIImage* image = Owner().Get<UIImage>()) image->SetTint(*m_tint);
}

void PushButton::Describe(TypeInfo<PushButton>& type) {
    type.Base<UIControl>().Field("OnClick", &PushButton::OnClick);
}

bool PushButton::OnPointer(PointerAction action, const PointerEvent& event) {
    if (action != PointerAction::Click) return UIControl::OnPointer(action, event);
    if (Interactable) OnClick.Raise();
    // A click on a disabled button counts as handled too, so no ancestor reacts to it.
    return true;
}

}  // namespace cw
