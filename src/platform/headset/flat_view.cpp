/*
 * Renders the main camera into a texture that a window then shows; pointing uses the same half
 * extents as drawing, so a direction matches the picture.
 */
#include "platform/headset/flat_view.h"

#include "platform/headset/simulated_body.h"
#include "platform/headset/window.h"
#include "platform/render/camera.h"

namespace cw {
namespace {

/// Half the view's width and height at a distance of 1.
Vec2 HalfExtent(IVec2 size) {
    const float halfHeight = std::tan(glm::radians(SimulatedBody::FieldOfViewDegrees / 2));
    // The height fixes the field of view and the width follows the shape: at 1600 by 800, x is
    // twice y.
    return Vec2(size) / static_cast<float>(size.y) * halfHeight;
}

}  // namespace

void DrawFlatView(RenderTexture& target) {
    Camera* camera = Camera::Main();
    if (!camera) return Service<Graphics>().Clear(target, Color::Black);
    const Vec2 half = HalfExtent(target.Size());
    camera->RenderEye(camera->Owner().WorldPose(), {.left = -half.x, .right = half.x, .down = -half.y, .up = half.y},
                      target);
}

Vec3 FlatViewDirection(Vec2 point, IVec2 viewSize) {
    // The middle, (0.5, 0.5), becomes (0, 0, 1), straight ahead.
    return glm::normalize(Vec3((point * 2.0f - 1.0f) * HalfExtent(viewSize), 1));
}

void WindowView::Show() {
    const IVec2 size = m_window.Size();
    if (!m_picture || m_picture->Size() != size) m_picture = std::make_shared<RenderTexture>(size.x, size.y);
    DrawFlatView(*m_picture);
    m_window.Show(*m_picture);
}

}  // namespace cw
