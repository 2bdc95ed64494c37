#pragma once

#include "platform/core/math.h"

namespace cw {

/// The uniforms that all draws of a view share. shaders/lib/common.glsl has the same layout, and says what each holds.
struct ViewBlock {
    static constexpr int MostLamps = 3;

    Mat4 worldToClip;
    Mat4 clipToWorld;
    Mat4 worldToShadow;
    Vec4 eye;
    Vec4 towardsSun;
    Vec4 sunLight;
    Vec4 skyAmbient;
    Vec4 groundAmbient;
    Vec4 fog;
    Vec4 volumeOrigin;
    Vec4 volumeScale;
    Vec4 lampPosition[MostLamps];
    Vec4 lampLight[MostLamps];
    Vec4 lampAxis[MostLamps];
};

}  // namespace cw
