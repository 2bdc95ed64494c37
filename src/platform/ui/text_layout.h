#pragma once

#include "platform/ui/glyph_atlas.h"
#include "platform/ui/rect.h"

namespace cw {

struct TextStyle {
    UIFont font = UIFont::Regular;
    float size = 22;  ///< Canvas units to the em.
    UIAnchor align = UIAnchor::Center;
};

struct PlacedGlyph {
    const Glyph* glyph;
    Vec2 origin;  ///< On the baseline, from the centre of the box.
    float size;
};

/// Breaks text into lines.
class TextLayout : public System {
public:
    /// Wraps at blanks. Text that is too large for the box shrinks to about half; beyond that it is cut off with an
    /// ellipsis. The result holds until the next call.
    std::span<const PlacedGlyph> Arrange(std::string_view text, const TextStyle& style, Vec2 box);

private:
    struct Letter {
        char32_t code;
        const Glyph* glyph;
    };

    struct Line {
        size_t begin, end;
        float width;  ///< In ems.
    };

    /// False when a word had to be split.
    bool BreakLines(float maxWidth);
    void CutOff(size_t lineCount, float maxWidth, const Glyph& ellipsis);

    std::vector<Letter> m_letters;
    std::vector<Line> m_lines;
    std::vector<PlacedGlyph> m_placed;
};

}  // namespace cw
