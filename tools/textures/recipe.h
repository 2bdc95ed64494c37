#pragma once

#include <functional>
#include <string>
#include <vector>

#include "noise.h"

namespace cw {

struct Texel {
    Vec3 color{1};
    float height = 0;  ///< Metres.
    float gloss = 1;   ///< Scales the material's smoothness.
    float finish = 1;  ///< Scales the tint and the metallic value: 0 where rust has eaten through.
    float alpha = 1;   ///< Glow, or coverage for a transparent material.
};

struct Recipe {
    std::string name;
    int side;
    /// How wide it is meant to be laid, which sets the slopes of "NAME_relief". With 0 there is no relief map.
    float metres;
    std::function<Texel(Vec2 uv)> paint;
    /// Of a recipe without a relief map of its own: the recipe of the one that it is laid with, whose heights are its
    /// own, and which is no smaller. Its packed texture is made at the size of that relief, colour and all.
    std::string reliefOf = {};
};

inline Vec3 Rgb(unsigned hex) {
    return Vec3(hex >> 16, hex >> 8 & 255, hex & 255) / 255.0f;
}

inline Texel Blend(const Texel& a, const Texel& b, float t) {
    return {Lerp(a.color, b.color, t), Lerp(a.height, b.height, t), Lerp(a.gloss, b.gloss, t),
            Lerp(a.finish, b.finish, t), Lerp(a.alpha, b.alpha, t)};
}

/// A factor around 1 that `noise` from 0 to 1 moves by `amount` in all.
inline float Vary(float noise, float amount) {
    return 1 + (noise - 0.5f) * amount;
}

std::vector<Recipe> MasonryRecipes();
std::vector<Recipe> GroundRecipes();
std::vector<Recipe> MetalRecipes();
std::vector<Recipe> GoodsRecipes();
std::vector<Recipe> BackdropRecipes();
std::vector<Recipe> MarkingRecipes();
std::vector<Recipe> PaintingRecipes();

}  // namespace cw
