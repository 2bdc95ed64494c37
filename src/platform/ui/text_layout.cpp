/*
 * Sets text in a box in three passes: code points become letters with glyphs, the letters are
 * broken into lines at a size that shrinks until they fit, and the lines are placed around the
 * box's centre. Widths are kept in ems, so trying another size only means dividing the box by it
 * and breaking again.
 */
#include "platform/ui/text_layout.h"

#include "platform/locale/unicode.h"

namespace cw {
namespace {

constexpr float LineHeight = 1.22f;     // ems
constexpr float CapitalHeight = 0.73f;  // ems
constexpr float ShrinkStep = 0.93f;
constexpr int MostShrinkSteps = 9;

}  // namespace

std::span<const PlacedGlyph> TextLayout::Arrange(std::string_view text, const TextStyle& style, Vec2 box) {
    GlyphAtlas& atlas = Service<GlyphAtlas>();
    m_letters.clear();
    while (!text.empty()) {
        const char32_t code = TakeCodePoint(text);
        // A line break borrows the blank's glyph but keeps its code, by which `BreakLines` finds
        // it.
        m_letters.push_back({code, &atlas.Letter(style.font, code == '\n' ? ' ' : code)});
    }

    float size = style.size;
    // The first line needs one em and each further one 1.22: a box 100 high at size 22 gives (100
    // / 22 - 1) / 1.22 = 2.9, so 2 + 1 = 3 lines. The result is at least 1.
    const auto linesThatFit = [&] { return static_cast<size_t>(std::max(0.0f, box.y / size - 1) / LineHeight) + 1; };
    for (int step = 0; !BreakLines(box.x / size) || m_lines.size() > linesThatFit(); ++step) {
        // Nine steps leave 0.93^9, about 0.52 of the size.
        if (step == MostShrinkSteps) break;
        size *= ShrinkStep;
    }
    if (m_lines.size() > linesThatFit()) CutOff(linesThatFit(), box.x / size, atlas.Letter(style.font, U'…'));

    const Vec2 side = Direction(style.align);
    const float height = (m_lines.size() * LineHeight) * size;
    // From the top of the block down by half a line and half a capital, which centres capitals in
    // their line.
    float baseline = side.y * (box.y - height) / 2 + height / 2 - (LineHeight + CapitalHeight) / 2 * size;
    m_placed.clear();
    for (const Line& line : m_lines) {
        float x = side.x * (box.x - line.width * size) / 2 - line.width * size / 2;
        for (size_t i = line.begin; i < line.end; ++i) {
            m_placed.push_back({m_letters[i].glyph, {x, baseline}, size});
            x += m_letters[i].glyph->advance * size;
        }
        baseline -= LineHeight * size;
    }
    return m_placed;
}

bool TextLayout::BreakLines(float maxWidth) {
    m_lines.clear();
    bool wordsAreWhole = true;
    for (size_t begin = 0; begin < m_letters.size();) {
        Line line{begin, begin, 0};
        std::optional<Line> upToBlank;
        for (; line.end < m_letters.size() && m_letters[line.end].code != '\n'; ++line.end) {
            const Letter& letter = m_letters[line.end];
            // Copied before the blank is added, so the line's width leaves it out.
            if (letter.code == ' ') upToBlank = line;
            // A line takes at least one letter, however narrow the box, or the outer loop would
            // not advance.
            if (line.width + letter.glyph->advance > maxWidth && line.end > begin) break;
            line.width += letter.glyph->advance;
        }
        const bool overflows = line.end < m_letters.size() && m_letters[line.end].code != '\n';
        const bool splitsWord = overflows && !upToBlank;
        m_lines.push_back(overflows && upToBlank ? *upToBlank : line);
        // Steps over the blank or line break; a split word has neither.
        begin = m_lines.back().end + (splitsWord ? 0 : 1);
        wordsAreWhole &= !splitsWord;
    }
    return wordsAreWhole;
}

void TextLayout::CutOff(size_t lineCount, float maxWidth, const Glyph& ellipsis) {
    m_lines.resize(lineCount);
    Line& last = m_lines.back();
    last.width += ellipsis.advance;
    while (last.end > last.begin && last.width > maxWidth) last.width -= m_letters[--last.end].glyph->advance;
    // More lines followed this one, so `last.end` still indexes a letter that can carry the
    // ellipsis.
    m_letters[last.end++].glyph = &ellipsis;
}

}  // namespace cw
