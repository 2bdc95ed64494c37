#pragma once

#include "platform/core/math.h"

namespace cw {

/// A run of paint on its way down the surface. Lengths are in texels.
struct DripDrop {
    int x = 0, y = 0;
    int counter = 0;   ///< Steps taken.
    int duration = 0;  ///< Steps in all.
    float stepSize = 0;
    int radius = 0;
    float r = 0, g = 0, b = 0;
    float m = 0;  ///< Metallic.

    void begin(IVec2 texel, Vec3 color, float metallic, int steps, float texelsPerStep, int dripRadius) {
        *this = {texel.x, texel.y, 0, steps, texelsPerStep, dripRadius, color.r, color.g, color.b, metallic};
    }

    bool isAvailable() const { return counter >= duration; }
    bool isDripping() const { return counter < duration; }

    /// Takes a step. False when it has run dry or off the surface, which ends it.
    bool run() {
        if (++counter > duration) return false;
        y = static_cast<int>(std::floor(y - stepSize));
        if (y < 0) counter = duration;
        return y >= 0;
    }
};

}  // namespace cw
