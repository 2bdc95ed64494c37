#pragma once

#include "paint/menus/carousel.h"

namespace cw {

/// The ring of cap models above the can. It counts backwards: with cap n chosen, the child n places before the first
/// stands in slot 0.
class CarouselCapSelector : public Carousel {
public:
    /// Towards the next cap.
    void AddRotationIndex() { Step(-1); }
    void SubtractRotationIndex() { Step(1); }
    /// Jumps to a cap, without feedback.
    void ChangeRotationIndex(int capIndex);

private:
    void OnWake() override;
    void Step(int step);
};

}  // namespace cw
