#pragma once

#include "platform/ui/push_button.h"

namespace cw {

class UIImage;
class UIRect;

/// A value picked by dragging along the width of `Track`.
class Slider : public UIControl {
public:
    float Min = 0;
    float Max = 1;
    bool WholeNumbers = false;
    Ref<UIRect> Track;
    Ref<UIImage> Fill;            ///< Optional; as wide as the track.
    Ref<UIRect> Handle;           ///< Optional; a child of the track.
    Event<float> OnValueChanged;  ///< Only when the value differs, whether by the player or by code.

    static void Describe(TypeInfo<Slider>& type);

    float Value() const { return m_value; }
    /// Keeps it within the range.
    void SetValue(float value);
    bool OnPointer(PointerAction action, const PointerEvent& event) override;

private:
    void OnLateUpdate() override;

    float m_value = 0;
};

}  // namespace cw
