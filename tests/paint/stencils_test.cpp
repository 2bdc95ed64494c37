/*
 * Puts a half-solid card on the wall in three ways: stamped as paint, shown as a preview, and
 * written as a shield against the brush. The fixture holds the card, its placement and the
 * stamping material, so the tests differ only in the inversion, border and enabling they set on
 * the wall. Results are read from the paint itself or, for the preview, from a camera's picture.
 */
#include "platform/render/camera.h"
#include "platform/scene/template.h"
#include "support/test_wall.h"

namespace cw {
namespace {

/// A green card twice as wide as high, whose right half is solid. It is aimed at (250, 150) and is 100 texels high, on
/// a surface whose aspect is not a whole number.
class Stencils : public testing::Test {
protected:
    Stencils() {
        Image image(128, 64, {0, 1, 0, 0});
        // The left half keeps its green with zero alpha, so only alpha tells the halves apart.
        for (int texel = 0; texel < 64 * 64; ++texel) image.Set(64 + texel % 64, texel / 64, {0, 1, 0, 1});
        stencil = std::make_shared<Texture>(image);
    }

    void Stamp(float angle = 0) {
        // Clears first, so that each footprint belongs to the latest stamp alone.
        wall->ClearTexture();
        wall->StampStencilDown(stencil, position, angle, scale, *stamper);
    }

    /// Along the card's middle: outside, on a border of a tenth, on the clear half and on the solid half.
    std::vector<bool> Painted() {
        const Image paint = wall.Paint();
        std::vector<bool> painted;
        // The card is 200 texels wide around x = 250 and so starts at 150: 100 is well outside,
        // 140 just outside, 200 on the clear half and 300 on the solid one.
        for (const int x : {100, 140, 200, 300}) painted.push_back(paint.At(x, 150).a > .5);
        return painted;
    }

    TestWall wall{{1000, 300}};
    Asset<Texture> stencil;
    Asset<Material> stamper = *LoadAsset<Material>("paint/stencil_stamper");
    const Vec2 position{.25, 0}, scale{9, 3};
};

TEST_F(Stencils, KeepTheirProportionsWhereTheyAreAimed) {
    const auto corners = [](TexelRect box) { return Vec4(box.x, box.y, box.x + box.width, box.y + box.height); };
    Stamp();
    // Only the solid half leaves paint, so the box runs from the card's centre at 250 to its right
    // edge at 350. After a quarter turn that half reaches from y = 150 down to 50, and x spans 200
    // to 300.
    EXPECT_THAT(corners(Footprint(wall.Paint())), IsNear(Vec4(250, 100, 350, 200), 2));
    EXPECT_EQ(wall.Paint().At(300, 150), (Color{0, 1, 0, 1}));
    EXPECT_TRUE(wall->IsDirty());
    Stamp(Pi / 2);
    EXPECT_THAT(corners(Footprint(wall.Paint())), IsNear(Vec4(200, 50, 300, 150), 2));
}

TEST_F(Stencils, StampInvertedAndWithABorder) {
    wall->EnableStencilInvert(true);
    Stamp();
    // Inversion swaps the halves but stays within the card: 140 remains bare until a border is
    // set.
    EXPECT_THAT(Painted(), testing::ElementsAre(false, false, true, false));
    wall->SetStencilBorderPercent(.2f);
    Stamp();
    EXPECT_THAT(Painted(), testing::ElementsAre(false, true, true, false));
}

TEST_F(Stencils, ShowAsAPreviewAndAsACardWithoutPainting) {
    wall.world.AddAsset("templates/eye.yaml", R"(
position: [0, 0, -1]
components: { Camera: { Orthographic: true, OrthographicSize: 2, TargetSize: [1000, 250], Enabled: false } }
)");
    Camera& camera = (*LoadAsset<Template>("eye"))->Instantiate().Require<Camera>();
    const auto look = [&](bool previewOn) {
        // Each look sets the preview anew and renders by hand, as the camera is not enabled.
        wall->SetupStencilPreview(previewOn, stencil, position, 0, scale);
        camera.Render();
        return Service<Graphics>().Read(*camera.Target);
    };
    const Image bare = look(false), previewed = look(true);
    wall->ApplyStencilToBlueChannel(stencil, position, 0, scale, *stamper);
    wall->EnableStencil(true);
    // The second picture is taken with the preview off, so its green can come only from the
    // stencil applied and enabled just above. Column 200 shows the clear half, which must not tint
    // the wall.
    for (const Image& seen : {previewed, look(false)}) {
        EXPECT_GT(seen.At(300, 125).g, bare.At(300, 125).g + .05);
        EXPECT_EQ(seen.At(200, 125), bare.At(200, 125));
    }
    wall->EnableStencil(false);
    EXPECT_EQ(look(false).At(300, 125), bare.At(300, 125));
    // Threshold 0 counts even the faintest paint, so this proves that nothing was stamped.
    EXPECT_TRUE(Footprint(wall.Paint(), 0).IsEmpty());
}

TEST_F(Stencils, ShieldTheWallFromTheBrush) {
    struct Case {
        bool writtenInverted, enabled, inverted;
        float border;
        std::vector<bool> painted;
    };
    for (const Case& c :
         {Case{false, true, false, 0, {true, true, true, false}}, Case{true, true, false, 0, {true, true, false, true}},
          Case{true, true, true, 0, {true, true, true, false}},
          Case{true, true, false, .2f, {true, false, false, true}},
          Case{true, false, false, .2f, {true, true, true, true}}}) {
        wall->ClearTexture();
        wall->EnableStencilInvert(c.writtenInverted);
        wall->ApplyStencilToBlueChannel(stencil, position, 0, scale, *stamper);
        wall->EnableStencil(c.enabled);
        wall->EnableStencilInvert(c.inverted);
        // The border is set after the stencil is written and still counts, so it belongs to the
        // spraying and not to the stored stencil.
        wall->SetStencilBorderPercent(c.border);
        wall.Spray({50, 150}, {400, 150}, 10, {});
        EXPECT_EQ(Painted(), c.painted) << c.writtenInverted << c.enabled << c.inverted << c.border;
    }
}

}  // namespace
}  // namespace cw
