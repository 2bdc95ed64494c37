/*
 * Checks what brushes leave on the wall: the shape and evenness of stamps and lines, the
 * separation of strokes and painters, then drips and drying. Brushes are queued on the wall's
 * paint per painter and turned into paint when the world steps, each joined to the painter's
 * previous one unless it starts a stroke. Wetness lives in the green channel of the mask and fades
 * with time, while paint and the other mask channels must stay as they are. Most checks compare
 * bounding boxes or sums of alpha instead of exact pictures.
 */
#include "platform/render/mesh_renderer.h"
#include "support/test_wall.h"

namespace cw {
namespace {

constexpr int FatCap = 3, SuperFatCap = 4, ChiselCap = 6;

TEST(Stamping, ClipsTheWindowAtEveryEdge) {
    TestWall wall;
    for (const Vec2& uv : {Vec2(0, .5), Vec2(1, .5), Vec2(.5, 0), Vec2(.5, 1), Vec2(1, 1)}) {
        wall->ClearTexture();
        // Starts and ends on the same point, which puts the dab's centre right on an edge or a
        // corner. Paint that wrapped round to the opposite side would stretch the footprint far
        // beyond 50 texels.
        wall.Spray(uv * Vec2(wall->Size()), uv * Vec2(wall->Size()), 1, {});
        EXPECT_GT(wall->GetPaintTexturePixel(uv).a, .9) << uv;
        const TexelRect painted = Footprint(wall.Paint(), 0);
        EXPECT_LT(std::max(painted.width, painted.height), 50) << "paint strayed from " << uv;
    }
}

TEST(Stamping, DrawsAnEvenLineAtAnySpeed) {
    TestWall wall;
    // The same 400 texels are covered at 4, 20, 80 and 400 texels a frame, so at the higher speeds
    // the gaps between brushes have to be filled in.
    for (const int frames : {100, 20, 5, 1}) {
        wall->ClearTexture();
        wall.Spray({56, 128}, {456, 128}, frames, {.cap = FatCap});
        const Image paint = wall.Paint();
        std::vector<float> widths;
        // Leaves out both ends of the line, where the round caps would make the columns thinner.
        for (int x = 90; x < 422; ++x) {
            EXPECT_GT(paint.At(x, 128).a, .95) << x << " in " << frames;
            float& width = widths.emplace_back();
            // The alpha summed over a column serves as the line's width there; the widest column
            // may exceed the narrowest by less than a quarter.
            for (int y = 100; y < 156; ++y) width += paint.At(x, y).a;
        }
        EXPECT_LT(std::ranges::max(widths), std::ranges::min(widths) * 1.25) << "beads, in " << frames;
    }
}

TEST(Stamping, NeverCutsASprayOffAtItsWindow) {
    TestWall wall({768, 768});
    for (int cap = 0; PaintManager::Instance()->HasCap(cap); ++cap) {
        wall->ClearTexture();
        wall.Spray(Vec2(384), Vec2(384), 20, {.distance = .8f, .cap = cap});
        // The paint's colour reaches further than its cover, and ends in a circle only when nothing has clipped it.
        Image paint = wall.Paint();
        const TexelRect covered = Footprint(paint, 0);
        ASSERT_FALSE(covered.IsEmpty()) << cap;
        // Just left of the cover the alpha is 0 but the red is still 1. A window that cut the
        // spray off would end colour and cover at the same texel.
        EXPECT_EQ(paint.At(covered.x - 1, 384).r, 1) << cap;
        // The corner of the bounding box of a round dab is bare; a clipped one would fill it.
        EXPECT_EQ(paint.At(covered.x, covered.y).a, 0) << cap;
    }
}

TEST(Stamping, FollowsDistancePressureAndRoll) {
    TestWall wall;
    const auto dab = [&](const TestWall::Brush& brush, float threshold) {
        wall->ClearTexture();
        wall.Spray({256, 128}, {256, 128}, 8, brush);
        return Footprint(wall.Paint(), threshold);
    };
    // The thresholds differ on purpose: the far dab is wide but faint, so it is measured at .1 and
    // the near one at .5.
    EXPECT_GT(dab({.distance = .7f}, .1f).width, dab({.distance = .05f}, .5f).width * 1.8);
    EXPECT_TRUE(dab({.distance = 1.15f}, .9f).IsEmpty()) << "from afar it is only a mist";
    EXPECT_TRUE(dab({.pressure = 0}, 0).IsEmpty());

    // The two rolls are a quarter turn apart, so the same chisel must go from tall to wide.
    const TexelRect upright = dab({.cap = ChiselCap, .canAngle = -Pi - Pi / 4}, .9f);
    const TexelRect level = dab({.cap = ChiselCap, .canAngle = -Pi + Pi / 4}, .9f);
    EXPECT_GT(upright.height, upright.width * 2);
    EXPECT_GT(level.width, level.height * 2);
}

TEST(Stamping, CoversWithoutDarkFringes) {
    TestWall wall;
    wall.Spray({100, 128}, {400, 128}, 20, {.color = Color::White, .cap = SuperFatCap});
    const Image white = wall.Paint();
    // Starts at 1 and stops at 254 so that the rows above and below exist. Next to any covered
    // texel the colour must already be white, even where alpha is 0, or blending and filtering
    // would draw in a dark rim.
    for (int y = 1; y < 255; ++y) {
        if (white.At(250, y).a == 0) continue;
        for (const int row : {y - 1, y, y + 1}) EXPECT_EQ(white.At(250, row).Rgb(), Vec3(1)) << row;
    }
    wall.Spray({250, 30}, {250, 230}, 20, {.color = {0, 0, 1}, .cap = FatCap});
    // Opaque blue over white must leave no trace of the white.
    EXPECT_EQ(wall.Paint().At(250, 128), (Color{0, 0, 1, 1}));
}

TEST(Stamping, KeepsStrokesAndPaintersApart) {
    TestWall wall;
    // Two painters each start a stroke at x = 50, on rows 50 and 200. If they shared a last
    // position, their lines would cross the wall between the rows.
    wall.Queue({50, 50}, {}, true);
    wall.Queue({50, 200}, {}, true, PainterId::Replay);
    wall.world.Step();
    // The later brush replaces the earlier, and inherits its start.
    wall.Queue({250, 120}, {}, true);
    wall.Queue({450, 50}, {}, false);
    wall.Queue({450, 200}, {}, false, PainterId::Replay);
    // A cap that does not exist must paint nothing, which the bare texel at (250, 120) shows along
    // with the replaced brush.
    wall.Queue({250, 120}, {.cap = 99}, true, 7);
    wall.world.Step();
    // Makes the next brush start a stroke although it is queued with false, so no line joins (450,
    // 50) to (450, 130) and the texel at row 90 stays bare.
    wall->ForceFirst = true;
    wall.Queue({450, 130}, {}, false);
    wall.world.Step();

    const Image paint = wall.Paint();
    // (250, 200) lies halfway along the replay's line and proves that its two brushes were joined,
    // while (250, 50) below proves that the other painter's were not.
    for (const IVec2& at : {IVec2(450, 50), IVec2(450, 130), IVec2(250, 200)})
        EXPECT_GT(paint.At(at.x, at.y).a, .9) << at;
    for (const IVec2& at : {IVec2(250, 50), IVec2(250, 120), IVec2(450, 90)})
        EXPECT_EQ(paint.At(at.x, at.y).a, 0) << at;
    EXPECT_EQ(PaintManager::Instance()->GetBrushStroke(), 0) << "every slot is back in the pool";
}

/// Lays every other brush of one stroke from its update, at frames of its parity.
class StrokeHalf : public Component {
public:
    // Shared by both instances, so that they take turns on one stroke: whichever has the current
    // frame's parity lays the next point and moves the index on.
    static inline std::vector<Vec2> stroke;
    static inline size_t next = 0;
    int Parity = 0;

    static void Describe(TypeInfo<StrokeHalf>& type) { type.Field("Parity", &StrokeHalf::Parity); }

private:
    void OnUpdate() override {
        // Also covers the time before the test sets the stroke: with no points it returns before
        // touching the current paint, which may not be there yet.
        if (static_cast<int>(FrameNumber() % 2) != Parity || next >= stroke.size()) return;
        PaintTexture& paint = *PaintableObject::CurrentPaint();
        paint.AddBrush(PainterId::Offline, 0, {}, stroke[next] / Vec2(paint.Size()), .1f, Vec4(1), 0, next == 0, -Pi,
                       paint.Owner(), paint.Owner());
        ++next;
    }
};
REGISTER_COMPONENT(StrokeHalf);

TEST(Stamping, TakesEveryBrushWhetherItCameBeforeOrAfterTheManagersUpdate) {
    TestWorld world;
    world.Load(R"(
        - components: { StrokeHalf: { Parity: 0 } }
        - template: paint/paint_manager
        - { template: paint/wall, with: { texels: [512, 256] } }
        - components: { StrokeHalf: { Parity: 1 } })");
    // The points are set only once the paint is ready, since the components begin laying brushes
    // as soon as there are any.
    ASSERT_TRUE(world.StepUntil([] { return PaintableObject::IsReady; }));
    StrokeHalf::stroke = {{100, 200}, {175, 125}, {250, 50}, {325, 125}, {400, 200}};
    StrokeHalf::next = 0;
    // One brush is laid per frame, so five frames lay them all and the others leave time for the
    // queue to empty.
    world.Step(12);
    ASSERT_EQ(StrokeHalf::next, StrokeHalf::stroke.size());
    const Image paint = Service<Graphics>().Read(*PaintableObject::CurrentPaint()->GetPaintRT());
    for (const Vec2& point : StrokeHalf::stroke) EXPECT_GT(paint.At(point.x, point.y).a, .9) << point;
}

TEST(Stamping, PacesARemotePainterByItsFrameRate) {
    // A brush is due only once more than one interval has passed. At 64 a second the interval
    // equals the frame, so every second frame gets one; at 32 it lasts two frames, so the third
    // gets it. At 1000 a frame would be owed 15 but is held to 4, and a rate of 0 means one a
    // frame.
    const std::pair<float, std::vector<int>> cases[] = {
        {0, {1, 1, 1, 1}}, {64, {0, 1, 0, 1}}, {128, {2, 2, 2, 2}}, {32, {0, 0, 1, 0}}, {1000, {4, 4, 4, 4}}};
    for (const auto& [rate, budgets] : cases) {
        // A new layer for each rate, because the time waited carries over from one call to the
        // next.
        SprayLayer layer{.frameRate = rate};
        for (const int budget : budgets) EXPECT_EQ(layer.TakeBudget(1.0f / 64), budget) << rate;
    }
}

TEST(Stamping, SpendsNoPassOnABrushWithoutPressure) {
    TestWall wall;
    const Image paint = wall.Paint(), mask = wall.Mask();
    const auto passes = [&](const std::function<void()>& frames) {
        // Takes the difference of a running counter, so reading the images back outside the
        // callback does not count.
        const int64_t before = Service<Graphics>().Counts().drawCalls;
        frames();
        return Service<Graphics>().Counts().drawCalls - before;
    };
    // Between its strokes a replay sends a brush a frame without pressure, at the surface's corner.
    const auto gap = [&] { wall.Queue({0, 0}, {.pressure = 0}, true, PainterId::Replay); };
    EXPECT_EQ(passes([&] {
                  for (int frame = 0; frame < 10; ++frame) gap(), wall.world.Step();
              }),
              0);
    EXPECT_TRUE(wall.Paint() == paint);
    EXPECT_TRUE(wall.Mask() == mask);
    // In a frame with both kinds, the brush without pressure must neither add a draw call nor take
    // the place of the real one.
    EXPECT_EQ(passes([&] { gap(), wall.Queue({200, 100}, {}, true), wall.world.Step(); }), 1);
    // The half texels aim at the centre of texel (200, 100).
    EXPECT_GT(wall->GetPaintTexturePixel({200.5f / 512, 100.5f / 256}).a, .9);
}

TEST(Drips, RunThinAndEndInABead) {
    TestWall wall({64, 512});
    wall->newDrip({32, 400}, {0, 1, 0}, 1, 1);
    wall.world.Step(100);
    const Image paint = wall.Paint();
    const TexelRect run = Footprint(paint);
    const auto widthAt = [&](int y) {
        float width = 0;
        for (int x = 0; x < paint.width; ++x) width += paint.At(x, y).a;
        return width;
    };
    EXPECT_THAT(run.height, testing::AllOf(testing::Ge(30), testing::Le(96)));
    // Drips run towards smaller y, so the box's first rows are the lower end. The bead there must
    // be half as wide again as the run ten rows further up.
    EXPECT_GT(widthAt(run.y + 2), widthAt(run.y + 12) * 1.5);
    EXPECT_LT(widthAt(run.y + 12), 3);
}

TEST(Drips, EndAtTheBottomAndFreeTheirSlots) {
    TestWall wall;
    // Drips this close to the bottom end almost at once. If they kept their slots, the one at x =
    // 300 would find none and the footprint would not reach from x = 2 to there.
    for (int drip = 0; drip < 20; ++drip) wall->newDrip({2, 3}, {0, 1, 0}, 0, 0);
    wall.world.Step(5);
    wall->newDrip({300, 200}, {0, 1, 0}, 0, 0);
    wall.world.Step(5);
    EXPECT_GT(Footprint(wall.Paint()).width, 290);
}

TEST(Drips, NeedAStillCanAndNoStencil) {
    TestWall wall;
    const auto drips = [&](float sweep) {
        wall->ClearTexture();
        wall.Spray({20, 200}, {20 + sweep, 200}, 110, {.distance = .05f});
        wall.world.Step(100);
        // The spray itself stays above row 175, 25 below its centre, so paint lower than that must
        // have run. Sweeping 450 texels in the same 110 frames leaves too little in one place for
        // that.
        return Footprint(wall.Paint()).y < 175;
    };
    EXPECT_TRUE(drips(0));
    EXPECT_FALSE(drips(450));
    wall->EnableStencil(true);
    EXPECT_FALSE(drips(0));
}

TEST(Drying, TakesTheWetnessAndLeavesEverythingElse) {
    TestWall wall({256, 16});
    Image mask(256, 16);
    for (int x = 0; x < 256; ++x) mask.Set(x, 0, {x / 255.f, 1, 1 - x / 255.f, 1});
    wall->SetMaskTexture(mask, false);
    wall.Spray({128, 15}, {128, 15}, 0, {.metallic = .5f, .cap = 2});
    const Image paint = wall.Paint();
    Image expected = wall.Mask();
    // Four bytes a texel with green second: the expected mask is the wet one with only its green
    // cleared, and it is compared byte for byte.
    for (size_t green = 1; green < expected.texels.size(); green += 4) expected.texels[green] = {};

    wall.world.StepSeconds(1);
    // After one second about 0.6 of a full wetness of 1 is left; the 17 seconds that follow must
    // bring it to exactly 0, not merely near it.
    EXPECT_NEAR(wall.Mask().At(5, 0).g, .6, .06);
    wall.world.StepSeconds(17);
    EXPECT_TRUE(wall.Mask() == expected);
    EXPECT_TRUE(wall.Paint() == paint);
    const Material& shown = *wall->m_SprayObjRenderer->SharedMaterial();
    // The material must show the mask that is in use now, or the wall would go on showing an
    // outdated one.
    EXPECT_EQ(shown.GetTexture("_PaintMask"), wall->GetMaskRT());
}

TEST(Drying, ReachesEveryStrokeAndEveryDripWhereverTheyWent) {
    TestWall wall({512, 512});
    // Lists each row with any wetness once, in ascending order, so front is the lowest wet row and
    // back the highest.
    const auto wetRows = [&] {
        const Image mask = wall.Mask();
        std::vector<int> rows;
        for (int y = 0; y < mask.height; ++y) {
            for (int x = 0; x < mask.width; ++x) {
                if (mask.At(x, y).g > 0) {
                    rows.push_back(y);
                    break;
                }
            }
        }
        return rows;
    };
    wall->newDrip({256, 400}, {0, 1, 0}, 1, 1);
    // Lets the drip run first, so that the stroke and the drip leave wet areas far apart, which
    // drying must both reach.
    wall.world.Step(100);
    wall.Spray({40, 40}, {90, 60}, 5, {.cap = FatCap});
    const std::vector<int> wet = wetRows();
    ASSERT_FALSE(wet.empty());
    EXPECT_LT(wet.front(), 100) << "the stroke is wet";
    EXPECT_GT(wet.back(), 300) << "the drip is wet";

    wall.world.StepSeconds(17);
    EXPECT_THAT(wetRows(), testing::IsEmpty());
}

}  // namespace
}  // namespace cw
