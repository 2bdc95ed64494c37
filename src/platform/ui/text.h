#pragma once

#include "platform/ui/graphic.h"
#include "platform/ui/text_layout.h"

namespace cw {

/// UTF-8 text that wraps at its rectangle's width, and shrinks when it would still not fit.
class UIText : public UIGraphic {
public:
    static void Describe(TypeInfo<UIText>& type);

    /// Shows it as it is: a name, a number, a date.
    void SetText(std::string_view text);
    /// Shows the term in the player's language, from now on. A scene's `Text` is a term, its `Literal` is not.
    void SetTerm(std::string_view term);
    /// What is shown.
    const std::string& GetText() const { return m_text; }
    const std::string& Term() const { return m_term; }
    float GetSize() const { return m_style.size; }
    void SetSize(float size) { Change(m_style.size, size); }
    /// The type size that it is shown at in its rectangle, in the player's language, once it has shrunk to fit; also
    /// while its object is inactive.
    float FittedSize() const;
    /// Where its letters are drawn once they have been fitted, from the centre of its rectangle; empty when it shows
    /// nothing. Also while its object is inactive.
    UIArea InkArea() const;

    void Paint(CanvasPainter& painter, Vec2 size) const override;

private:
    void OnWake() override;
    void Translate();
    /// Its glyphs as they are drawn in its rectangle, until the next layout.
    std::span<const PlacedGlyph> Fitted() const;
    std::string Translation() const;
    void SetFont(UIFont font) { m_style.font = font; }
    void SetAlign(UIAnchor align) { m_style.align = align; }

    std::string m_term;
    std::string m_text;
    TextStyle m_style;
    bool m_upperCase = false;
};

}  // namespace cw
