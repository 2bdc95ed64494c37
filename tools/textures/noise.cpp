/*
 * Makes repeatable randomness by hashing whole cells, then builds smooth noise and divided
 * surfaces on it. Cell numbers are wrapped before they are hashed, so opposite edges of the
 * texture match.
 */
#include "noise.h"

namespace cw {
namespace {

// The remainder of a negative number is negative in C++, hence the second step: cell -1 of 8
// becomes 7.
IVec2 Wrapped(IVec2 cell, IVec2 count) {
    return (cell % count + count) % count;
}

}  // namespace

float Hash(IVec2 cell, int seed) {
    uint32_t bits = uint32_t(cell.x) * 0x9e3779b1u + uint32_t(cell.y) * 0x85ebca77u + uint32_t(seed) * 0xc2b2ae3du;
    bits = (bits ^ bits >> 16) * 0x7feb352du;
    bits = (bits ^ bits >> 15) * 0x846ca68bu;
    // Keeps 24 bits, which a float holds exactly, so the result stays below 1.
    return static_cast<float>((bits ^ bits >> 16) >> 8) / (1 << 24);
}

float Noise(Vec2 uv, IVec2 cells, int seed) {
    const Vec2 at = uv * Vec2(cells);
    const IVec2 low = Wrapped(glm::floor(at), cells), high = (low + 1) % cells;
    const Vec2 t = glm::smoothstep(0.0f, 1.0f, glm::fract(at));
    return glm::mix(glm::mix(Hash(low, seed), Hash({high.x, low.y}, seed), t.x),
                    glm::mix(Hash({low.x, high.y}, seed), Hash(high, seed), t.x), t.y);
}

float Fractal(Vec2 uv, IVec2 cells, int octaves, int seed) {
    float sum = 0, total = 0, weight = 1;
    for (int octave = 0; octave < octaves; ++octave, weight *= 0.62f) {
        // The shift keeps the grids of the layers from lining up.
        sum += weight * Noise(uv + 0.137f * octave, cells << octave, seed + octave * 101);
        total += weight;
    }
    return sum / total;
}

Piece Bond(Vec2 uv, IVec2 count, float stagger) {
    Vec2 at = uv * Vec2(count);
    // For the rows to meet at the repeat, count.y × stagger must be whole.
    at.x += std::floor(at.y) * stagger;
    const Vec2 offset = glm::fract(at) - 0.5f;
    const Vec2 edges = (0.5f - glm::abs(offset)) / Vec2(count);
    return {Wrapped(glm::floor(at), count), offset, std::min(edges.x, edges.y)};
}

Piece Shards(Vec2 uv, int count, int seed) {
    const Vec2 at = uv * static_cast<float>(count);
    Piece piece{};
    float nearest = Infinity, second = Infinity;
    for (int i = 0; i < 9; ++i) {
        const IVec2 cell = IVec2(glm::floor(at)) + IVec2(i % 3, i / 3) - 1;
        const IVec2 id = Wrapped(cell, IVec2(count));
        const Vec2 offset = at - Vec2(cell) - Vec2(Hash(id, seed), Hash(id, seed + 1));
        const float distance = glm::length(offset);
        // When a nearer point turns up, the former nearest becomes the second.
        second = std::min(second, std::max(distance, nearest));
        if (distance < nearest) piece = {id, offset};
        nearest = std::min(nearest, distance);
    }
    // Half the difference of the two distances approximates the way to the border, and dividing by
    // count turns it into uv.
    piece.edge = (second - nearest) / (2 * count);
    return piece;
}

}  // namespace cw
