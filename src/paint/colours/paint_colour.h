#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/core/math.h"
#include "platform/core/result.h"
#include "platform/scene/assets.h"

namespace cw {

/// What is in one can. The palette, the can and the menus share it by pointer.
struct PaintColour {
    std::string Name;
    int R = 0, G = 0, B = 0;  ///< From 0 to 255.
    float Metallic = 0;
    float Shininess = 0;

    PaintColour() = default;
    PaintColour(Color color, float metallic) : Metallic(metallic) { SetColor(color); }

    Color GetColor() const { return Color::From(GetVec4(1)); }
    Vec4 GetVec4(float alpha) const { return {Vec3(R, G, B) / 255.0f, alpha}; }
    /// Truncates each channel, and leaves the name and the metallic value.
    void SetColor(Color color);
};

using PaintColours = std::vector<std::shared_ptr<PaintColour>>;

/// A named group of colours.
struct PaintColorCollection {
    PaintColours Colours;
    std::string Name;
    std::string Author;  ///< Groups are loaded and removed by author.
    bool IsLocked = false;

    /// Fails on malformed XML, on a value of the wrong form and on a group without colours.
    Result<void> LoadFromText(std::string_view xml);
};

/// The text of "palettes/NAME.xml".
struct PaintGroupDocument {
    std::string name;
    std::string text;

    static Result<Asset<PaintGroupDocument>> Load(std::string_view name);
};

}  // namespace cw
