// The painter's own things: the colour charts, the can's label and the grain of spray.

#include "recipe.h"

namespace cw {
namespace {

constexpr float ChartAspect = 340.0f / 210;

/// `hue` in turns.
Vec3 FromHsl(float hue, float saturation, float lightness) {
    const Vec3 pure = glm::clamp(glm::abs(glm::fract(hue + Vec3(0, 2, 1) / 3.0f) * 6.0f - 3.0f) - 1.0f, 0.0f, 1.0f);
    return lightness + (pure - 0.5f) * saturation * (1 - std::abs(2 * lightness - 1));
}

/// Every hue from dark to light, beside a strip of greys. The ends are wide enough to hit true black and white.
Texel Spectrum(Vec2 uv, float saturation) {
    constexpr float GreyWidth = 0.08f;
    const float lightness = InverseLerp(0.04f, 0.96f, uv.y);
    return {FromHsl(InverseLerp(GreyWidth, 1, uv.x), uv.x < GreyWidth ? 0 : saturation, lightness)};
}

Texel Wheel(Vec2 uv) {
    const Vec2 point = (uv - 0.5f) * Vec2(ChartAspect, 1) * 2.05f;
    const float radius = glm::length(point);
    return {.color = FromHsl(std::atan2(point.x, point.y) / (2 * Pi), 1, Lerp(1.0f, 0.5f, radius * 1.1f)),
            .alpha = Ramp(1, 0.985f, radius)};
}

/// Flat tiles, to hit the very same colour twice. The first columns are greys and skin tones.
Texel Swatches(Vec2 uv) {
    const Vec2 grid(14, 8);
    const Vec2 cell = glm::floor(uv * grid), inCell = glm::abs(glm::fract(uv * grid) - 0.5f);
    const float row = cell.y / (grid.y - 1);
    Vec3 color = FromHsl((cell.x - 2) / (grid.x - 2), 0.88f, Lerp(0.15f, 0.88f, row));
    if (cell.x == 0) color = Vec3(row);
    if (cell.x == 1) color = FromHsl(0.065f, Lerp(0.4f, 0.7f, row), Lerp(0.14f, 0.88f, row));
    return {.color = color, .alpha = Ramp(0.48f, 0.44f, std::max(inCell.x, inCell.y))};
}

/// Charcoal, with a slanted flash of the game's colours that dissolves into halftone dots.
Texel CanLabel(Vec2 uv) {
    const float slant = uv.y + 0.3f * std::abs(glm::fract(uv.x * 2) - 0.5f);
    const auto stripe = [&](float from, float to) {
        return Ramp(from, from + 0.006f, slant) * Ramp(to + 0.006f, to, slant);
    };
    const float dotRadius = 0.55f * Ramp(0.02f, 0.42f, slant) * Ramp(0.4f, 0.39f, slant);
    const float dots = Ramp(dotRadius, dotRadius - 0.1f, glm::length(Bond(uv, {40, 30}, 0.5f).offset));
    Vec3 color = Lerp(Rgb(0x17171c), Rgb(0x8c8c98), dots);
    color = Lerp(color, Rgb(0xf4f4f0), stripe(0.41f, 0.55f));
    color = Lerp(color, Rgb(0xffd400), stripe(0.575f, 0.595f));
    return {Lerp(color, Rgb(0x19d3ff), stripe(0.615f, 0.635f))};
}

Texel Overspray(Vec2 uv) {
    return {Vec3(Ramp(0.3f, 0.7f, Fractal(uv, 12, 2, 71)))};
}

}  // namespace

std::vector<Recipe> PaintingRecipes() {
    return {
        {"chart_spectrum", 512, 0, [](Vec2 uv) { return Spectrum(uv, 1); }},
        {"chart_muted", 512, 0, [](Vec2 uv) { return Spectrum(uv, 0.4f); }},
        {"chart_wheel", 512, 0, Wheel},
        {"chart_swatches", 512, 0, Swatches},
        {"can_label", 512, 0, CanLabel},
        {"overspray", 128, 0, Overspray},
    };
}

}  // namespace cw
