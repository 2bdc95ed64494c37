#pragma once

#include "platform/scene/assets.h"
#include "platform/ui/graphic.h"

namespace cw {

class Texture;

/// A rounded panel, its outline, a picture, or an icon of assets/icons/icons.yaml.
class UIImage : public UIGraphic {
public:
    /// How a picture of another shape meets the rectangle.
    enum class Fitting { Stretch, Cover, Contain };

    static void Describe(TypeInfo<UIImage>& type);

    /// Any texture, also one that a camera renders to; null for a plain panel.
    void SetTexture(const Asset<Texture>& texture) { Change(m_texture, texture); }
    const Asset<Texture>& GetTexture() const { return m_texture; }
    /// Throws for an unknown name; an empty one means no icon. A picture hides the icon, which thus stands in for it.
    void SetIcon(std::string_view name);
    /// The share that is shown, from the left edge.
    void SetFill(float fill) { Change(m_fill, Clamp01(fill)); }
    float Radius() const { return m_radius; }
    void SetRadius(float radius) { Change(m_radius, radius); }

    bool CatchesPointer() const override { return m_catchesPointer && m_icon.empty() && m_outline == 0; }
    void Paint(CanvasPainter& painter, Vec2 size) const override;

private:
    Asset<Texture> m_texture;
    Fitting m_fitting = Fitting::Stretch;
    std::string m_icon;
    std::optional<Color> m_fadeTo;  ///< The colour at the far end of `m_fadeDirection`.
    UIAnchor m_fadeDirection = UIAnchor::Bottom;
    float m_radius = 0;
    float m_outline = 0;  ///< Above 0, only a line of this width is drawn.
    float m_fill = 1;
    bool m_catchesPointer = true;
};

}  // namespace cw
