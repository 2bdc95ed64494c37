#pragma once

#include "platform/core/math.h"

namespace cw {

/// Moves a rotation part of the way to another, component by component, and normalises the result. Level props ease
/// with this rather than a spherical blend: over one frame's share the two agree.
inline Quat Nlerp(Quat from, Quat to, float t) {
    t = Clamp01(t);
    return glm::normalize(
        Quat(Lerp(from.w, to.w, t), Lerp(from.x, to.x, t), Lerp(from.y, to.y, t), Lerp(from.z, to.z, t)));
}

}  // namespace cw
