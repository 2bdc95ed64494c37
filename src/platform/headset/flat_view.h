#pragma once

#include <memory>

#include "platform/core/math.h"

namespace cw {

class RenderTexture;
class Window;

/// Draws what the main camera sees on a flat screen of the target's shape; black while there is no such camera.
void DrawFlatView(RenderTexture& target);

/// The direction, in the head's own axes, of a point of that view from (0, 0) at its lower left to (1, 1).
Vec3 FlatViewDirection(Vec2 point, IVec2 viewSize);

/// That view, in a window.
class WindowView {
public:
    explicit WindowView(Window& window) : m_window(window) {}

    void Show();

private:
    Window& m_window;
    std::shared_ptr<RenderTexture> m_picture;
};

}  // namespace cw
