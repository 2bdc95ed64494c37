#pragma once

#include "paint/paint_manager.h"
#include "paint/surface/paint_texture.h"
#include "paint/surface/paintable_object.h"
#include "platform/render/graphics.h"
#include "support/test_world.h"

namespace cw {

/// The real paint manager and a small paint surface of true scale, without a player.
class TestWall {
public:
    struct Brush {
        Color color{1, 0, 0};
        float pressure = 1;
        float distance = 0.1f;
        float metallic = 0;
        int cap = 0;
        float canAngle = -Pi;
    };

    explicit TestWall(IVec2 size = {512, 256});

    PaintTexture* operator->() { return PaintableObject::CurrentPaint(); }
    /// Queues a brush at a place in texels.
    void Queue(Vec2 texel, const Brush& brush, bool first, int painter = PainterId::Offline);
    /// One stroke, a brush a frame, with `frames` brushes after the first.
    void Spray(Vec2 from, Vec2 to, int frames, const Brush& brush);
    Image Paint() { return Service<Graphics>().Read(*(*this)->GetPaintRT()); }
    Image Mask() { return Service<Graphics>().Read(*(*this)->GetMaskRT()); }

    TestWorld world;
};

/// The box around the texels whose alpha is above `threshold`; empty when there are none.
TexelRect Footprint(const Image& paint, float threshold = 0.5f);

}  // namespace cw
