#pragma once

#include "platform/render/texture.h"
#include "platform/scene/world.h"
#include "platform/ui/outline.h"
#include "platform/ui/rect.h"

namespace cw {

class Typefaces;

enum class UIFont { Regular, Bold, Display };

/// A letter or an icon in the atlas. A letter is measured in ems from its origin; an icon is one unit across, around
/// its centre.
struct Glyph {
    UIArea box{{}, {}};
    UIArea uv;
    float advance = 0;
};

/// One texture with the distance fields of all letters and icons that have been asked for, so that they are sharp at
/// any size. Glyphs keep their addresses.
class GlyphAtlas : public System {
public:
    GlyphAtlas();
    ~GlyphAtlas() override;

    const Glyph& Letter(UIFont font, char32_t code);
    bool HasIcon(std::string_view name) const { return m_iconPaths.Find(name); }
    /// Throws for an unknown name.
    const Glyph& Icon(const std::string& name);

    /// With everything asked for so far.
    const Asset<Texture>& GetTexture();

private:
    /// Samples `distance` over `box` and a margin. When the atlas is full the glyph is blank.
    Glyph Add(UIArea box, float texelsPerUnit, const std::function<float(Vec2)>& distance);

    std::unique_ptr<Typefaces> m_typefaces;
    DataNode m_iconPaths;
    std::map<std::pair<UIFont, char32_t>, Glyph> m_letters;
    std::map<std::string, Glyph> m_icons;
    Image m_image;
    Asset<Texture> m_texture;
    IVec2 m_next{0};
    int m_rowHeight = 0;
    std::optional<int> m_firstUnsentRow;
};

}  // namespace cw
