#pragma once

#include "platform/ui/pointer.h"

namespace cw {

/// Picks the colour under the laser from the picture on its object. Clear parts of the picture pick nothing.
class ColorUIPicker : public Component, public PointerHandler {
public:
    Ref<Object> ColorPickerCursor;  ///< A child that marks the pick.
    Event<Color> ColorChanged;

    static void Describe(TypeInfo<ColorUIPicker>& type);

    bool OnPointer(PointerAction action, const PointerEvent& event) override;

private:
    void OnWake() override { ColorPickerCursor->SetActive(false); }
    void PickAt(Vec2 point);
};

}  // namespace cw
