/*
 * Moves a square of the surface into scratch textures and draws it back, keeping the origin of the
 * square apart from the part that lies on the surface.
 */
#include "paint/surface/paint_window.h"

#include "platform/render/graphics.h"

namespace cw {

// The origin is not clipped: a center of 10 with a side of 64 starts at -22, and the surface part
// then begins at scratch texel 22.
PaintWindow::PaintWindow(IVec2 center, int side, IVec2 surfaceSize)
    : m_origin(center - side / 2),
      m_side(side),
      m_onSurface(TexelRect{m_origin.x, m_origin.y, side, side}.ClippedTo(surfaceSize)) {}

// Rounds outward, so 3.4 to 7.2 keeps texels 3 up to 8.
void PaintWindow::Narrow(Vec2 min, Vec2 max) {
    const Vec2 corner(m_onSurface.x, m_onSurface.y);
    const Vec2 farCorner = corner + Vec2(m_onSurface.width, m_onSurface.height);
    const IVec2 low(glm::max(corner, glm::floor(min)));
    const IVec2 high(glm::min(farCorner, glm::ceil(max)));
    m_onSurface = {low.x, low.y, high.x - low.x, high.y - low.y};
}

void PaintWindow::Fetch(const Texture& surface, Texture& scratch) const {
    Service<Graphics>().Copy(surface, m_onSurface, scratch, {InScratch().x, InScratch().y});
}

void PaintWindow::Repaint(const Texture& fetched, const Material& material, int pass,
                          const RenderTargets& surfaces) const {
    Service<Graphics>().Blit(&fetched, surfaces, material, pass, m_onSurface,
                             TexelRect{m_origin.x, m_origin.y, m_side, m_side});
}

TexelRect PaintWindow::InScratch() const {
    return {m_onSurface.x - m_origin.x, m_onSurface.y - m_origin.y, m_onSurface.width, m_onSurface.height};
}

}  // namespace cw
