#pragma once

// Patterns that repeat as uv goes from 0 to 1.

#include "platform/core/math.h"

namespace cw {

/// From 0 to 1, and unrelated from one cell or seed to the next.
float Hash(IVec2 cell, int seed);

/// Smooth, from 0 to 1, with `cells` bumps across each way.
float Noise(Vec2 uv, IVec2 cells, int seed);

/// Noise with `octaves` ever finer layers; mostly between 0.3 and 0.7.
float Fractal(Vec2 uv, IVec2 cells, int octaves, int seed);

inline float Fractal(Vec2 uv, int cells, int octaves, int seed) {
    return Fractal(uv, IVec2(cells), octaves, seed);
}

/// One piece of a surface that is divided up.
struct Piece {
    IVec2 id;
    Vec2 offset;  ///< From its middle, in piece sizes.
    float edge;   ///< To its border, in uv.

    float Chance(int seed) const { return Hash(id, seed); }
};

/// Rectangles, with each row `stagger` of one along from the last.
Piece Bond(Vec2 uv, IVec2 count, float stagger);
/// Irregular cells, like crushed stone or cracked mud.
Piece Shards(Vec2 uv, int count, int seed);

/// Eases from 0 at `from` to 1 at `to`, either of which may be the greater.
inline float Ramp(float from, float to, float value) {
    const float t = InverseLerp(from, to, value);
    return t * t * (3 - 2 * t);
}

}  // namespace cw
