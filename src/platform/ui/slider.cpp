/*
 * Turns a drag along the track into a value, and poses the fill and handle from it. Drags and
 * calls from code both go through `SetValue`, so rounding, clamping and the event happen in one
 * place. The late update then reads the stored value back, so nothing has to be redrawn by hand.
 */
#include "platform/ui/slider.h"

#include "platform/scene/type_info.h"
#include "platform/ui/image.h"

namespace cw {

REGISTER_COMPONENT(Slider);

void Slider::Describe(TypeInfo<Slider>& type) {
    type.Base<UIControl>()
        .Field("Min", &Slider::Min)
        .Field("Max", &Slider::Max)
        .Field("Value", &Slider::m_value)
        .Field("WholeNumbers", &Slider::WholeNumbers)
        .Field("Track", &Slider::Track)
        .Field("Fill", &Slider::Fill)
        .Field("Handle", &Slider::Handle)
        .Field("OnValueChanged", &Slider::OnValueChanged)
        .Operation("SetValue", &Slider::SetValue);
}

void Slider::SetValue(float value) {
    value = std::clamp(WholeNumbers ? std::round(value) : value, Min, Max);
    // The new value is stored before the event is raised, so a listener that reads `Value()`
    // already gets it.
    if (std::exchange(m_value, value) != value) OnValueChanged.Raise(value);
}

bool Slider::OnPointer(PointerAction action, const PointerEvent& event) {
    if (action != PointerAction::Drag && action != PointerAction::BeginDrag) return UIControl::OnPointer(action, event);
    if (const auto point = Track->PointUnder(event.ray); point && Interactable) {
        // `point` counts from the track's centre: on a track 200 wide, x = 50 gives 50 / 200 +
        // 0.5, three quarters of the range.
        SetValue(Lerp(Min, Max, point->x / Track->ActualSize().x + 0.5f));
    }
    return true;
}

void Slider::OnLateUpdate() {
    UIControl::OnLateUpdate();
    const float share = InverseLerp(Min, Max, m_value);
    if (Fill) Fill->SetFill(share);
    if (Handle) Handle->At.x = (share - 0.5f) * Track->ActualSize().x;
}

}  // namespace cw
