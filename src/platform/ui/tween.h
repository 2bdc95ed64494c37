#pragma once

// A tween carries a property from its present value to a new one, also while its object is hidden. It replaces the
// tween that is running on the same property, and ends with its target.

#include "platform/scene/component.h"

namespace cw {

class UIGraphic;
class UIRect;

enum class Ease { Linear, OutQuad, InOutElastic };

struct TweenTiming {
    float seconds = 0.2f;
    Ease ease = Ease::OutQuad;
    float delay = 0;
};

void TweenScale(Object& object, Vec3 to, TweenTiming timing);
/// Of the vertical offset from the anchor.
void TweenAnchoredY(UIRect& rect, float to, TweenTiming timing);
void TweenColor(UIGraphic& graphic, Color to, TweenTiming timing);

}  // namespace cw
