#pragma once

#include "paint/colours/paint_colour.h"
#include "paint/menus/carousel.h"

namespace cw {

/// Scrolls a colour group of any length over a handful of little cans. Slot 0 shows the selected colour, and the slot
/// opposite is hidden, so that a can changes its colour out of sight.
class CarouselPicker : public Carousel, public SceneWide<CarouselPicker> {
public:
    /// Selects the first. There must be one.
    void SetColors(const PaintColours& newColors);
    const std::shared_ptr<PaintColour>& getSelectedColor() const { return ColorAt(0); }

    void AddRotationIndex();
    void SubtractRotationIndex();
    void ChangeRotationIndex(int Delta);

private:
    void OnStart() override;
    void OnUpdate() override;
    const std::shared_ptr<PaintColour>& ColorAt(int stepsFromSelected) const;
    void updateColors();

    PaintColours colors;
};

}  // namespace cw
