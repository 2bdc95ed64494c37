#pragma once

#include "platform/core/math.h"

namespace cw {

/// OpenAL's space is right-handed.
inline Vec3 ToOpenAl(Vec3 vector) {
    return {vector.x, vector.y, -vector.z};
}

}  // namespace cw
