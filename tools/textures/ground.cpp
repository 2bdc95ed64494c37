/*
 * Computes ground and roof surfaces from layered noise and from cells whose edge distance shapes
 * joints, cracks and stones. Each function is handed a point and returns a colour, a height and
 * sometimes a third value. Paved is shared by paving and cobbles, and Dirt mixes in Gravel, so a
 * change to either helper shows in more than one recipe.
 */
#include "recipe.h"

namespace cw {
namespace {

Texel Asphalt(Vec2 uv) {
    const Piece chip = Shards(uv, 260, 1);
    const float wear = Fractal(uv, 4, 6, 3);
    const float stone = Ramp(0, 0.0008f, chip.edge) * chip.Chance(4);
    // Bends the lookup point before the large cells are sampled, so that cracks wander instead of
    // running straight.
    const Vec2 wander = Vec2(Fractal(uv, 12, 5, 5), Fractal(uv, 12, 5, 6)) * 0.09f;
    // The second ramp masks the cracks, leaving them only where broad noise rises above 0.46.
    const float crack =
        Ramp(0.0026f, 0.0004f, Shards(uv + wander, 4, 7).edge) * Ramp(0.46f, 0.6f, Fractal(uv, 3, 2, 9));
    const Vec3 color = Rgb(0x726e6c) * Vary(wear, 0.5f) * (0.86f + 0.5f * stone * stone);
    return {color * (1 - crack * 0.5f), stone * 0.0014f + wear * 0.006f - crack * 0.004f, 1 - wear * 0.5f};
}

// The caller picks the layout. Roundness sets both the height of a stone and, times 1.6, the width
// of its shoulder: 0.012 climbs over 0.0192.
Texel Paved(Vec2 uv, const Piece& stone, Vec3 color, float roundness) {
    const float grain = Fractal(uv, 128, 3, 10);
    // Wears up to 0.005 off the outline in patches; where the result falls below 0.0005 the joint
    // shows instead of stone.
    const float edge = stone.edge - 0.005f * Ramp(0.45f, 0.8f, Fractal(uv, 30, 3, 11));
    const Texel top{color * Vary(stone.Chance(12), 0.26f) * Vary(grain, 0.3f) * Vary(Fractal(uv, 6, 5, 13), 0.36f),
                    roundness * Ramp(0, roundness * 1.6f, edge) + grain * 0.0012f};
    return Blend({Rgb(0x48443c) * Vary(grain, 0.9f), grain * 0.002f, 0.3f}, top, Ramp(0.0005f, 0.004f, edge));
}

Texel Gravel(Vec2 uv) {
    const Piece stone = Shards(uv, 42, 20);
    const float raised = Ramp(0, 0.004f, stone.edge);
    const Vec3 color = Lerp(Rgb(0x77726e), Rgb(0xa8998a), stone.Chance(22)) * Vary(stone.Chance(23), 0.5f);
    // Centred on zero so stones lean either way; the slope is taken from the stone's offset, which
    // leaves the height at offset zero unchanged.
    const Vec2 tilt = Vec2(stone.Chance(24), stone.Chance(25)) - 0.5f;
    return {color * (0.42f + 0.58f * raised) * Vary(Fractal(uv, 128, 2, 26), 0.3f),
            raised * (0.006f + glm::dot(tilt, stone.offset) * 0.03f)};
}

Texel Dirt(Vec2 uv) {
    const float clods = Fractal(uv, 24, 5, 30);
    const Texel soil{Rgb(0x7c6852) * Vary(clods, 0.6f) * Vary(Fractal(uv, 4, 3, 31), 0.4f), clods * 0.016f};
    // Gravel starts to show at noise 0.62 and covers the soil fully from 0.7.
    return Blend(soil, Gravel(uv), Ramp(0.62f, 0.7f, Fractal(uv, 20, 3, 32)));
}

Texel Grass(Vec2 uv) {
    const float blades = Noise(uv + (Vec2(Fractal(uv, 30, 2, 40), Fractal(uv, 30, 2, 41)) * 0.05f), {200, 60}, 43);
    const Vec3 color = Lerp(Rgb(0x4c6630), Rgb(0x8c9048), Ramp(0.3f, 0.75f, Fractal(uv, 5, 5, 42)));
    return {color * (0.65f + 0.6f * blades), blades * 0.005f};
}

/// Felt in overlapping strips, sealed with tar.
Texel Roofing(Vec2 uv) {
    const Piece strip = Bond(uv, {1, 4}, 0.5f);
    const float grit = Fractal(uv, 200, 2, 50);
    // Subtracting 0.5 lets the noise both widen and narrow the seam. At noise 0.5, tar is full up
    // to 0.004 from the edge and gone by 0.008.
    const float tar = Ramp(0.008f, 0.004f, strip.edge - 0.014f * (Fractal(uv, 24, 3, 51) - 0.5f));
    const Vec3 felt =
        Rgb(0x76726f) * Vary(grit, 0.35f) * Vary(strip.Chance(52), 0.16f) * Vary(Fractal(uv, 4, 5, 53), 0.4f);
    return {Lerp(felt, Rgb(0x343232), tar), grit * 0.002f + tar * 0.004f + Fractal(uv, 8, 2, 54) * 0.02f};
}

}  // namespace

std::vector<Recipe> GroundRecipes() {
    return {
        {"asphalt", 1024, 4, Asphalt},
        {"paving", 512, 2.4f,
         [](Vec2 uv) {
             return Paved(uv, Bond(uv, {3, 4}, 0.5f), Rgb(0xa49e94), 0.004f);
         }},
        {"cobbles", 512, 1.6f,
         [](Vec2 uv) {
             return Paved(uv, Bond(uv, {8, 12}, 0.5f), Rgb(0x837c78), 0.012f);
         }},
        {"gravel", 512, 1.6f, Gravel},
        {"dirt", 512, 2.5f, Dirt},
        {"grass", 512, 2, Grass},
        {"roofing", 512, 4, Roofing},
    };
}

}  // namespace cw
