#include "recipe.h"

namespace cw {
namespace {

/// Red: heaps of cloud; green: the wisps at their edges.
Texel Clouds(Vec2 uv) {
    const Vec2 swirl = Vec2(Fractal(uv, 6, 3, 1), Fractal(uv, 6, 3, 2)) * 0.06f;
    return {{Ramp(0.15f, 0.85f, Fractal(uv + swirl, 5, 5, 3)), Fractal(uv + swirl, 16, 4, 4), 0}};
}

/// Eight storeys of a distant building, with some of its windows alight.
Texel Facade(Vec2 uv) {
    const Piece bay = Bond(uv, {10, 8}, 0);
    const Vec2 from = glm::abs(bay.offset);
    const float pane = Ramp(0.3f, 0.27f, from.x) * Ramp(0.29f, 0.26f, from.y) * Ramp(0.008f, 0.024f, from.x);
    const float ledge = Ramp(0.45f, 0.48f, from.y);
    const bool lit = bay.Chance(10) < 0.27f;
    const Vec3 glass = lit ? Lerp(Rgb(0xffc070), Rgb(0xfff0d0), bay.Chance(11)) * (0.6f + 0.4f * bay.Chance(12))
                           : Rgb(0x39424f) * Vary(bay.Chance(12), 0.6f);
    const Texel wall{.color = Vec3(0.8f + 0.1f * ledge) * Vary(Fractal(uv, {12, 3}, 4, 13), 0.25f), .alpha = 0};
    return Blend(wall, {.color = glass, .alpha = lit ? 1.0f : 0.0f}, pane);
}

/// A room seen from the street, between curtains and below a blind.
Texel Room(Vec2 uv) {
    const float glow = Ramp(0.95f, 0, glm::distance(uv, Vec2(0.58f, 0.62f)));
    Vec3 color = Lerp(Rgb(0x8a4c26), Rgb(0xffdc9c), glow);
    const float curtain = Ramp(0, 0.015f, std::abs(uv.x - 0.5f) - 0.36f + 0.16f * uv.y * uv.y);
    color = Lerp(color, Rgb(0xd08c52) * Vary(Noise(uv, {36, 1}, 20), 0.5f), curtain);
    if (uv.y > 0.76f) color = Rgb(0xf0c688) * Vary(glm::fract(uv.y * 32), 0.25f);
    return {color};
}

/// Old panes, which are never quite flat.
Texel Pane(Vec2 uv) {
    const float dust = Fractal(uv, {9, 3}, 4, 30);
    return {Vec3(0.9f) * Vary(dust, 0.2f), Fractal(uv, 3, 2, 31) * 0.02f, 1.05f - dust * 0.15f};
}

}  // namespace

std::vector<Recipe> BackdropRecipes() {
    return {{"clouds", 512, 0, Clouds}, {"facade", 512, 0, Facade}, {"room", 128, 0, Room}, {"pane", 128, 2, Pane}};
}

}  // namespace cw
