/*
 * Paints walls and floors of brick, concrete, plaster and tile, each as a function from a place in
 * the texture to a colour, a height and further surface values. Bond or Shards divides the surface
 * into pieces, and noise then varies each piece and wears its edges. Some surfaces build on
 * others: whitewash goes over brick, and panels and cinder blocks start from plain concrete.
 * Heights are in metres, on the scale that the recipe list at the end gives each surface. Noise
 * seeds differ within a surface so that its patterns do not coincide.
 */
#include "recipe.h"

namespace cw {
namespace {

// Brick uses this to turn distances in uv into metres, and the recipe gives it as the size of the
// texture, so the two must agree. With 8 by 24 bricks, one is 0.225 by 0.075 metres.
constexpr float BrickTileMetres = 1.8f;

struct Clay {
    unsigned light, dark, burnt, mortar;
};

/// Every clay gives the same heights, so all bricks share one relief map.
Texel Brick(Vec2 uv, const Clay& clay) {
    // Over 24 rows the half-brick stagger adds up to 12 whole bricks, so the bond carries on where
    // the texture repeats.
    const Piece brick = Bond(uv, {8, 24}, 0.5f);
    const float grain = Fractal(uv, 128, 3, 1);
    // Shifting the noise by a chance of the brick's own makes the mottling break off at each joint
    // instead of running across.
    const float mottle = Fractal(uv + brick.Chance(2), {24, 40}, 3, 3);
    const float pit = Ramp(0.7f, 0.8f, Fractal(uv, 110, 2, 4));
    // In metres from here on. Noise takes up to 9 mm off, which chips the edges.
    const float edge = brick.edge * BrickTileMetres - 0.009f * Ramp(0.5f, 0.85f, Fractal(uv, 40, 3, 5));

    Vec3 color = Lerp(Rgb(clay.dark), Rgb(clay.light), brick.Chance(6) * 0.8f + (mottle - 0.4f) * 0.9f);
    // Only bricks whose chance is above 0.8, about one in five, are burnt.
    color = Lerp(color, Rgb(clay.burnt), Ramp(0.8f, 1, brick.Chance(7)) * (0.3f + mottle * 0.8f));
    color = Lerp(color, Rgb(clay.mortar), Ramp(0.55f, 0.8f, Fractal(uv, 7, 6, 8)) * 0.35f);
    // Even a fully pitted face stands at least 2.2 mm high (0.003 - 0.0008), above the joint's
    // highest 1.2 mm.
    const Texel face{color * Vary(grain, 0.36f) * (1 - pit * 0.25f),
                     0.003f + brick.Chance(9) * 0.0015f + mottle * 0.002f + grain * 0.0009f - pit * 0.0008f};
    const Texel joint{Rgb(clay.mortar) * Vary(grain, 0.5f) * Vary(Fractal(uv, 9, 3, 10), 0.6f), grain * 0.0012f, 0.6f};

    Texel texel = Blend(joint, face, Ramp(0.0025f, 0.007f, edge));
    // A dark line about 4 mm in from the brick's edge, where face and mortar meet.
    texel.color *= 1 - 0.28f * Ramp(0.004f, 0, std::abs(edge - 0.004f));
    return texel;
}

// Changes only the colour. The heights stay those of Brick, so the relief of plain brick still
// fits.
Texel Whitewashed(Vec2 uv, const Clay& clay) {
    Texel texel = Brick(uv, clay);
    const float worn = Ramp(0.6f, 0.76f, Fractal(uv, {5, 9}, 7, 11));
    const Vec3 paint =
        Rgb(0xe2ddd2) * (0.8f + 0.2f * Ramp(0, 0.005f, texel.height)) * Vary(Fractal(uv, {20, 3}, 5, 12), 0.2f);
    // Even unworn paint lets 7% of the brick through, and the most worn lets through 57%.
    texel.color = Lerp(paint, texel.color, 0.07f + worn * 0.5f);
    return texel;
}

Texel Concrete(Vec2 uv) {
    const float grain = Fractal(uv, 128, 3, 20);
    const float cloud = Fractal(uv, 4, 6, 21);
    const float pore = Ramp(0.8f, 0.88f, Fractal(uv, 100, 2, 22));
    const float streak = Fractal(uv, {22, 2}, 4, 23);
    return {Rgb(0xb0aca4) * Vary(grain, 0.2f) * Vary(cloud, 0.32f) * Vary(streak, 0.12f) * (1 - pore * 0.35f),
            grain * 0.0012f + cloud * 0.005f - pore * 0.0015f, 0.7f + cloud * 0.3f};
}

/// Cast in forms, whose seams and tie holes show.
Texel ConcretePanel(Vec2 uv) {
    Texel texel = Concrete(uv);
    const Piece panel = Bond(uv, {1, 2}, 0);
    // Taking absolute values folds the four quarters of a panel into one, so a single distance
    // gives four tie holes. A panel is twice as wide as it is high, and halving y keeps the holes
    // round.
    const Vec2 fromTie = (glm::abs(panel.offset) - Vec2(0.36f, 0.3f)) * Vec2(1, 0.5f);
    const float cut = std::max(Ramp(0.004f, 0.001f, panel.edge), Ramp(0.01f, 0.006f, glm::length(fromTie)));
    const float runOff = Ramp(0.45f, 0.75f, Fractal(uv, {36, 2}, 3, 24)) * Ramp(-0.4f, 0.5f, panel.offset.y);
    texel.color *= Vary(panel.Chance(25), 0.1f) * (1 - cut * 0.45f) * (1 - runOff * 0.16f);
    texel.height -= cut * 0.006f;
    return texel;
}

Texel CinderBlock(Vec2 uv) {
    Texel texel = Concrete(uv);
    const Piece block = Bond(uv, {4, 8}, 0.5f);
    const float joint = Ramp(0.006f, 0.002f, block.edge);
    texel.color *= Vary(block.Chance(26), 0.12f) * (1.1f - joint * 0.3f);
    texel.height += Noise(uv, IVec2(200), 27) * 0.001f - joint * 0.004f;
    return texel;
}

Texel Plaster(Vec2 uv) {
    const float trowel = Fractal(uv, 14, 5, 30);
    const float grain = Fractal(uv, 128, 2, 31);
    const Vec2 wander = Vec2(trowel, Fractal(uv, 14, 4, 32)) * 0.06f;
    // The wander bends the straight borders of the shards into natural cracks, and the second
    // factor leaves whole areas uncracked.
    const float crack = Ramp(0.0016f, 0, Shards(uv + wander, 3, 33).edge) * Ramp(0.5f, 0.65f, Fractal(uv, 3, 2, 34));
    return {Rgb(0xe4e0d8) * Vary(Fractal(uv, {7, 3}, 6, 35), 0.22f) * Vary(grain, 0.08f) * (1 - crack * 0.35f),
            trowel * 0.005f + grain * 0.0008f - crack * 0.001f};
}

Texel Glazed(Vec2 uv, const Piece& tile, Vec3 glaze) {
    const float dirt = Fractal(uv, 5, 5, 40);
    // The offset term tilts each tile by its own small amount, at most 0.75 mm up or down at its
    // sides, so neighbours catch the light differently.
    const Texel face{glaze * Vary(tile.Chance(41), 0.08f) * Vary(dirt, 0.14f),
                     0.0025f * Ramp(0, 0.009f, tile.edge) + tile.offset.x * (tile.Chance(42) - 0.5f) * 0.003f,
                     1.15f - dirt * 0.4f};
    return Blend({Rgb(0x6a655c) * Vary(dirt, 0.8f), 0, 0.2f}, face, Ramp(0.0012f, 0.003f, tile.edge));
}

Texel Chequers(Vec2 uv) {
    const Piece tile = Bond(uv, {4, 4}, 0);
    // The count of 4 is even, so the colours go on alternating where the texture repeats.
    return Glazed(uv, tile, Rgb((tile.id.x + tile.id.y) % 2 ? 0xd8d2c4 : 0x38383c));
}

}  // namespace

std::vector<Recipe> MasonryRecipes() {
    constexpr Clay Red{0xa87460, 0x844e42, 0x5c423e, 0xa49c94};
    constexpr Clay Brown{0x8c7064, 0x644c46, 0x3a3032, 0x7c746c};
    constexpr Clay Yellow{0xcdb083, 0xa6865c, 0x7a6450, 0xa8a090};
    // The other bricks give zero metres and name "brick" as their relief. That name must match a
    // recipe, or main stops.
    return {
        {"brick", 1024, BrickTileMetres, [=](Vec2 uv) { return Brick(uv, Red); }},
        {"brick_brown", 512, 0, [=](Vec2 uv) { return Brick(uv, Brown); }, "brick"},
        {"brick_yellow", 512, 0, [=](Vec2 uv) { return Brick(uv, Yellow); }, "brick"},
        {"brick_painted", 1024, 0, [=](Vec2 uv) { return Whitewashed(uv, Red); }, "brick"},
        {"concrete", 512, 2, Concrete},
        {"concrete_panel", 512, 2.4f, ConcretePanel},
        {"cinder_block", 512, 1.6f, CinderBlock},
        {"plaster", 512, 2.5f, Plaster},
        {"tile", 512, 1.2f,
         [](Vec2 uv) {
             return Glazed(uv, Bond(uv, {6, 12}, 0.5f), Rgb(0xe8e6de));
         }},
        {"floor_tile", 512, 1.6f, Chequers},
    };
}

}  // namespace cw
