#pragma once

#include "platform/ui/rect.h"

namespace cw {

class CanvasPainter;

/// Something that a canvas draws in its object's rectangle.
class UIGraphic : public Component {
public:
    static void Describe(TypeInfo<UIGraphic>& type);

    Color GetColor() const { return m_color; }
    void SetColor(Color color) { Change(m_color, color); }
    /// Multiplies the colour; a control shows its state with it.
    void SetTint(Color tint) { Change(m_tint, tint); }

    /// Whether a pointer stops at it.
    virtual bool CatchesPointer() const { return false; }
    /// Differs from its last value whenever the graphic would be painted differently.
    unsigned Revision() const { return m_revision; }
    /// Paints around the origin.
    virtual void Paint(CanvasPainter& painter, Vec2 size) const = 0;

protected:
    Color ShownColor() const { return Color::From(m_color.Rgba() * m_tint.Rgba()); }

    template <class T, class U>
    void Change(T& member, const U& value) {
        if (member == value) return;
        member = value;
        ++m_revision;
    }

private:
    Color m_color = Color::White;
    Color m_tint = Color::White;
    unsigned m_revision = 0;
};

}  // namespace cw
