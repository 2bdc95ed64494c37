/*
 * Computes the surface of six materials point by point, each as a colour, a small height and, for
 * one, a third value. GoodsRecipes pairs these functions with a name and two numbers. Planks
 * builds on Wood, so its own draws use numbers 4 to 7, clear of Wood's 1 to 3.
 */
#include "recipe.h"

namespace cw {
namespace {

/// The grain runs along u.
Texel Wood(Vec2 uv) {
    // Folds one noise field into bands: 0.25 becomes 4 and gives 1, 0.28125 becomes 4.5 and gives
    // 0. Both sides of the wrap in fract meet at 1, so no hard step shows.
    const float rings = std::abs(glm::fract(Fractal(uv, {1, 7}, 2, 1) * 16) - 0.5f) * 2;
    const float fibres = Fractal(uv, {5, 128}, 3, 2);
    const Vec3 color = Lerp(Rgb(0x94704a), Rgb(0xc4a078), rings * 0.5f + fibres * 0.6f);
    return {color * Vary(Fractal(uv, {2, 6}, 4, 3), 0.3f), fibres * 0.0008f + rings * 0.0002f};
}

Texel Planks(Vec2 uv) {
    const Piece board = Bond(uv, {1, 12}, 1.0f / 3);
    // Each board samples the grain at its own shift, so it does not run on across a gap.
    Texel texel = Wood(uv + Vec2(board.Chance(4), board.Chance(5)));
    const float gap = Ramp(0.004f, 0.001f, board.edge);
    // The abs lets one test serve all four corners. The scale must match the 1 by 12 layout above,
    // or the nail heads stretch into ovals.
    const Vec2 fromNail = (glm::abs(board.offset) - Vec2(0.48f, 0.25f)) * Vec2(1, 1.0f / 12);
    texel.color = Lerp(texel.color, Rgb(0x8c857c), board.Chance(6) * 0.5f) * Vary(board.Chance(7), 0.3f);
    // Taking the larger of the two keeps a nail beside a gap from being darkened twice.
    texel.color *= 1 - 0.7f * std::max(gap, Ramp(0.004f, 0.002f, glm::length(fromNail)));
    texel.height -= gap * 0.004f;
    return texel;
}

Texel Cardboard(Vec2 uv) {
    // A whole number of waves, 64, makes u = 0 and u = 1 meet.
    const float flutes = std::sin(uv.x * 2 * Pi * 64);
    return {Rgb(0xb48e62) * Vary(Fractal(uv, 4, 6, 10), 0.24f) * (1 + flutes * 0.012f),
            flutes * 0.0001f + Fractal(uv, 5, 3, 11) * 0.006f};
}

Texel Fabric(Vec2 uv) {
    const Vec2 threads = glm::sin(uv * (2 * Pi * 48));
    const float weave = 0.5f + 0.5f * threads.x * threads.y;
    return {Vec3(0.86f) * Vary(weave, 0.16f) * Vary(Fractal(uv, 24, 4, 20), 0.2f), weave * 0.0004f};
}

/// The fine texture of moulded rubber and plastic.
Texel Moulded(Vec2 uv) {
    const float scuffs = Fractal(uv, 6, 5, 30);
    return {Vec3(0.95f) * Vary(scuffs, 0.1f), Fractal(uv, 96, 2, 31) * 0.0002f, 1.1f - scuffs * 0.3f};
}

/// The creases of a full bin bag.
Texel Crumpled(Vec2 uv) {
    // The fold at 0.5 leaves a sharp valley wherever the noise crosses its middle.
    const auto ridges = [&](IVec2 cells, int seed) { return std::abs(Fractal(uv, cells, 2, seed) - 0.5f); };
    return {Vec3(1), ridges({9, 3}, 40) * 0.05f + ridges({14, 10}, 41) * 0.015f};
}

}  // namespace

std::vector<Recipe> GoodsRecipes() {
    return {{"wood", 512, 1.2f, Wood},      {"planks", 512, 1.8f, Planks},   {"cardboard", 256, 0.8f, Cardboard},
            {"fabric", 256, 0.25f, Fabric}, {"moulded", 256, 0.4f, Moulded}, {"crumpled", 256, 1, Crumpled}};
}

}  // namespace cw
