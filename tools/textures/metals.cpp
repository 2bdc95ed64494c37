/*
 * Paints sheet metal: bare, rusted, or painted and flaking, and then pressed into shape. Painted
 * lays a coat over Rust and is the base of the corrugated, container and shutter sheets. Ribbed
 * gives these, and the tread plate, their form by adding height and darkening the hollows.
 */
#include "recipe.h"

namespace cw {
namespace {

Texel Steel(Vec2 uv) {
    const float brushed = Fractal(uv, {3, 128}, 2, 1);
    const float tarnish = Fractal(uv, 5, 5, 2);
    return {Rgb(0xdcdee0) * Vary(brushed, 0.12f) * Vary(tarnish, 0.24f), brushed * 0.0002f, 1.15f - tarnish * 0.45f};
}

Texel Rust(Vec2 uv) {
    const float scale = Fractal(uv, 48, 4, 10);
    const Vec3 color = Lerp(Rgb(0x54352a), Rgb(0x9a5a32), Ramp(0.3f, 0.75f, Fractal(uv, 7, 6, 11)));
    return {color * Vary(scale, 0.5f), scale * 0.002f, 0.3f};
}

/// Nearly white, to be tinted. `wear` from 0 to 1 is how much has flaked off.
Texel Painted(Vec2 uv, float wear) {
    const float dirt = Fractal(uv, {16, 2}, 5, 20);
    // Broad patches carry most of the weight and fine noise frays their edges. Wear shifts the
    // sum: 0.55 adds 0.09, and 0.1 adds only 0.02.
    const float flaking = Fractal(uv, {9, 5}, 7, 21) * 0.7f + Fractal(uv, 60, 2, 23) * 0.3f + wear * 0.17f;
    Texel paint{Rgb(0xeeeeee) * Vary(dirt, 0.2f), 0.0012f + Fractal(uv, 4, 2, 22) * 0.005f, 1.2f - dirt * 0.5f};
    Texel rust = Rust(uv);
    rust.finish = 0;
    // Rust follows the swell of the paint around it, from 1.4 mm below to 0.6 mm above.
    rust.height += paint.height - 0.0014f;
    // A faint stain of up to 30% spreads first, then a narrow step from 0.73 to 0.75 gives the
    // paint a sharp broken edge.
    return Blend(paint, rust, 0.3f * Ramp(0.58f, 0.74f, flaking) + 0.7f * Ramp(0.73f, 0.75f, flaking));
}

// A profile of 0 is the hollow, at 80% brightness, and 1 is the ridge, `depth` metres higher.
Texel Ribbed(Texel sheet, float profile, float depth) {
    sheet.color *= 0.8f + 0.2f * profile;
    sheet.height += profile * depth;
    return sheet;
}

Texel Corrugated(Vec2 uv, float wear) {
    return Ribbed(Painted(uv, wear), 0.5f + 0.5f * std::sin(uv.x * 2 * Pi * 20), 0.018f);
}

/// The wide, flat ribs of a freight container.
Texel Container(Vec2 uv) {
    return Ribbed(Painted(uv, 0.25f), InverseLerp(0.15f, 0.35f, std::abs(glm::fract(uv.x * 8) - 0.5f)), 0.035f);
}

Texel Shutter(Vec2 uv) {
    // 0 along the middle of a slat and 1 at its edges. The cube keeps the slat nearly flat until
    // close to the edge: halfway out it still has 0.875 of its height.
    const float across = std::abs(glm::fract(uv.y * 20) - 0.5f) * 2;
    Texel slat = Ribbed(Painted(uv, 0.1f), 1 - across * across * across, 0.009f);
    slat.color *= 1 - 0.4f * Ramp(0.82f, 1, across);
    return slat;
}

Texel TreadPlate(Vec2 uv) {
    const Piece cell = Bond(uv, {16, 16}, 0);
    // Mirroring every other cell makes neighbouring studs lean opposite ways.
    const Vec2 at = cell.offset * Vec2((cell.id.x + cell.id.y) % 2 ? 1 : -1, 1);
    const float stud = Ramp(1, 0.6f, glm::length(Vec2((at.x + at.y) / 0.75f, (at.x - at.y) / 0.2f)));
    return Ribbed(Steel(uv), stud, 0.002f);
}

Texel ChainLink(Vec2 uv) {
    // Turns the grid by 45 degrees. A whole step in uv still moves both coordinates by whole
    // numbers, so the mesh repeats.
    const Piece mesh = Bond({uv.x + uv.y, uv.x - uv.y}, {4, 4}, 0);
    const float wire = Ramp(0.022f, 0.012f, mesh.edge);
    return {.color = Rgb(0xb4b6b8), .alpha = wire};
}

}  // namespace

std::vector<Recipe> MetalRecipes() {
    return {
        {"steel", 256, 1, Steel},
        {"rust", 512, 1.6f, Rust},
        {"painted_steel", 512, 1.6f, [](Vec2 uv) { return Painted(uv, 0.1f); }},
        {"worn_steel", 512, 1.6f, [](Vec2 uv) { return Painted(uv, 0.55f); }},
        {"corrugated", 512, 2, [](Vec2 uv) { return Corrugated(uv, 0.45f); }},
        {"container", 512, 2.4f, Container},
        {"shutter", 512, 1.6f, Shutter},
        {"tread_plate", 256, 0.6f, TreadPlate},
        {"chain_link", 128, 0, ChainLink},
    };
}

}  // namespace cw
