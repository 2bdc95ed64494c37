/*
 * Holds the string to draw and, if it came from a term, the term too, so that a change of language
 * can translate it again. Painting and measuring both go through the shared `TextLayout`, whose
 * result the next call overwrites, so glyphs are used at once and never kept.
 */
#include "platform/ui/text.h"

#include "platform/locale/localization.h"
#include "platform/locale/unicode.h"
#include "platform/scene/type_info.h"
#include "platform/ui/canvas_painter.h"

namespace cw {

REGISTER_COMPONENT(UIText);

void UIText::Describe(TypeInfo<UIText>& type) {
    type.Base<UIGraphic>()
        .Field("Text", &UIText::m_term)
        .Field("Literal", &UIText::m_text)
        .Field("UpperCase", &UIText::m_upperCase)
        .Property("Size", &UIText::SetSize)
        .Property("Font", &UIText::SetFont)
        .Property("Align", &UIText::SetAlign)
        .Operation("SetText", &UIText::SetText)
        .Operation("SetTerm", &UIText::SetTerm);
}

void UIText::OnWake() {
    Service<Localization>().OnLanguageChanged.Add(this, &UIText::Translate);
    Translate();
}

void UIText::SetText(std::string_view text) {
    // A term left here would let the next change of language overwrite the plain text.
    m_term.clear();
    Change(m_text, text);
}

void UIText::SetTerm(std::string_view term) {
    // `Translate` does nothing without a term, so the old text would stay.
    if (term.empty()) return SetText({});
    m_term = term;
    Translate();
}

void UIText::Translate() {
    if (!m_term.empty()) Change(m_text, Translation());
}

std::string UIText::Translation() const {
    const std::string_view translation = Service<Localization>().Translate(m_term);
    return m_upperCase ? ToUpper(translation) : std::string(translation);
}

std::span<const PlacedGlyph> UIText::Fitted() const {
    // Translates afresh instead of relying on `m_text`, which is not filled from a scene's term
    // until `OnWake` has run. The temporary string may go afterwards, since placed glyphs do not
    // point into it.
    return Service<TextLayout>().Arrange(m_term.empty() ? m_text : Translation(), m_style, UIRect::SizeOf(&Owner()));
}

float UIText::FittedSize() const {
    const auto glyphs = Fitted();
    // The layout gives all glyphs one size, so the first speaks for the rest.
    return glyphs.empty() ? m_style.size : glyphs.front().size;
}

UIArea UIText::InkArea() const {
    // Starts inside out, so that the first glyph sets both corners.
    UIArea ink{Vec2(1e9f), Vec2(-1e9f)};
    for (const PlacedGlyph& placed : Fitted()) {
        ink.min = glm::min(ink.min, placed.origin + placed.glyph->box.min * placed.size);
        ink.max = glm::max(ink.max, placed.origin + placed.glyph->box.max * placed.size);
    }
    return ink;
}

void UIText::Paint(CanvasPainter& painter, Vec2 size) const {
    for (const PlacedGlyph& placed : Service<TextLayout>().Arrange(m_text, m_style, size)) {
        painter.Shape(*placed.glyph, placed.origin, placed.size, ShownColor());
    }
}

}  // namespace cw
