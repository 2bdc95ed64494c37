/*
 * Paces a painter's stamping by turning its brush rate and the frame time into a number of brushes
 * for this pass.
 */
#include "paint/surface/brush_stroke.h"

namespace cw {

int SprayLayer::TakeBudget(float frameSeconds) {
    constexpr float MaxRate = 240;
    constexpr float MaxBrushesPerPass = 4;
    constexpr float MaxSkippedPasses = 4;

    int budget = 1;
    if (frameRate > 0) {
        const float brushesPerPass = std::clamp(frameRate, 1.0f, MaxRate) * frameSeconds;
        // At 20 brushes a second and 0.01-second frames, four passes return 0 and the fifth
        // returns 1. The cap also keeps a zero frame time from casting infinity.
        const int passesToSkip = static_cast<int>(std::min(1 / brushesPerPass, MaxSkippedPasses));
        if (passesToSkip >= 1 && ++frameSkipCounter <= passesToSkip) return 0;
        budget = static_cast<int>(std::nearbyint(std::clamp(brushesPerPass, 1.0f, MaxBrushesPerPass)));
    }
    frameSkipCounter = 0;
    return budget;
}

}  // namespace cw
