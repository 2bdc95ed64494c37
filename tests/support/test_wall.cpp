/*
 * Loads a scene of just a paint manager and a wall, and paints on it without a can or a player.
 * Queue only hands a brush over, while Spray also steps the world after each one.
 */
#include "support/test_wall.h"

namespace cw {

TestWall::TestWall(IVec2 size) {
    world.Load(
        fmt::format("[{{ template: paint/paint_manager }}, {{ template: paint/wall, with: {{ texels: [{}, {}] }} }}]",
                    size.x, size.y));
    EXPECT_TRUE(world.StepUntil([] { return PaintableObject::IsReady; }));
}

void TestWall::Queue(Vec2 texel, const Brush& brush, bool first, int painter) {
    PaintTexture& paint = *PaintableObject::CurrentPaint();
    paint.AddBrush(painter, brush.cap, {}, texel / Vec2(paint.Size()), brush.distance,
                   brush.color.WithAlpha(brush.pressure).Rgba(), brush.metallic, first, brush.canAngle, paint.Owner(),
                   paint.Owner());
}

void TestWall::Spray(Vec2 from, Vec2 to, int frames, const Brush& brush) {
    for (int frame = 0; frame <= frames; ++frame) {
        // With `frames` at 4 this makes five brushes, at 0, 0.25, 0.5, 0.75 and 1 of the way.
        Queue(Lerp(from, to, InverseLerp(0, frames, frame)), brush, frame == 0);
        world.Step();
    }
}

TexelRect Footprint(const Image& paint, float threshold) {
    IVec2 low = paint.Size(), high(0);
    for (int y = 0; y < paint.height; ++y) {
        for (int x = 0; x < paint.width; ++x) {
            if (std::to_integer<int>(paint.texels[paint.Offset(x, y) + 3]) <= threshold * 255) continue;
            low = glm::min(low, {x, y});
            // The upper corner is one past the texel, so a lone texel at (3, 5) gives a box of 1
            // by 1.
            high = glm::max(high, {x + 1, y + 1});
        }
    }
    return {low.x, low.y, high.x - low.x, high.y - low.y};
}

}  // namespace cw
