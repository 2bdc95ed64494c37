/*
 * Describes an image to scenes and paints it either as an icon from the glyph atlas or as a box
 * with an optional picture. Names are checked when they are set, so painting can rely on the icon
 * being there.
 */
#include "platform/ui/image.h"

#include "platform/scene/type_info.h"
#include "platform/ui/canvas_painter.h"

namespace cw {

REGISTER_COMPONENT(UIImage);

void UIImage::Describe(TypeInfo<UIImage>& type) {
    type.Base<UIGraphic>()
        .Field("Texture", &UIImage::m_texture)
        .Field("Fit", &UIImage::m_fitting)
        .Property("Icon", &UIImage::SetIcon)
        .Field("FadeTo", &UIImage::m_fadeTo)
        .Field("FadeDirection", &UIImage::m_fadeDirection)
        .Field("Radius", &UIImage::m_radius)
        .Field("Outline", &UIImage::m_outline)
        .Field("Fill", &UIImage::m_fill)
        .Field("CatchesPointer", &UIImage::m_catchesPointer)
        .Operation("SetIcon", &UIImage::SetIcon)
        .Operation("SetFill", &UIImage::SetFill);
}

void UIImage::SetIcon(std::string_view name) {
    if (!name.empty() && !Service<GlyphAtlas>().HasIcon(name)) {
        throw std::invalid_argument(fmt::format("there is no icon '{}'", name));
    }
    Change(m_icon, name);
}

void UIImage::Paint(CanvasPainter& painter, Vec2 size) const {
    const Color color = ShownColor();
    if (!m_texture && !m_icon.empty()) {
        // An icon stays square and takes the shorter side of the rectangle.
        return painter.Shape(Service<GlyphAtlas>().Icon(m_icon), {}, std::min(size.x, size.y), color);
    }

    Vec2 pictureShare{1};
    if (m_texture && m_fitting != Fitting::Stretch) {
        // For a square picture of 100 in a rectangle of 200 x 100, the scale is (2, 1). Cover
        // shows the share (1, 0.5) of the picture, and Contain shrinks the box to 100 x 100.
        const Vec2 scale = size / Vec2(m_texture->Size());
        if (m_fitting == Fitting::Cover) pictureShare = scale / std::max(scale.x, scale.y);
        if (m_fitting == Fitting::Contain) size *= std::min(scale.x, scale.y) / scale;
    }
    painter.Box({size, m_radius, m_outline, m_fill, color, m_fadeTo.value_or(color), Direction(m_fadeDirection),
                 m_texture, pictureShare});
}

}  // namespace cw
