/*
 * Moves whole images into and out of the wall's paint and mask, and checks that materials sharing
 * the paint keep up with it. Random images are written and read back by three asynchronous routes
 * that leave their bytes on the paint object. Two of them give the texels as stored, while the
 * slow one uses other layouts that ImageFromRaw converts back.
 */
#include "platform/render/mesh_renderer.h"
#include "platform/scene/template.h"
#include "support/test_wall.h"

namespace cw {
namespace {

// Fills every byte, alpha included, from a fixed seed, so swapped channels, rows or columns would
// show and a failure repeats.
Image Noise(IVec2 size, uint64_t seed) {
    Image image(size.x, size.y);
    Random random(seed);
    for (std::byte& channel : image.texels) channel = static_cast<std::byte>(random.Bits());
    return image;
}

TEST(ReadBack, IsExactOnEveryRoute) {
    const IVec2 size(150, 100);
    TestWall wall(size);
    const Image paint = Noise(size, 1), mask = Noise(size, 2);
    wall->changeTexture(PaintTextureTypes::Paint);
    wall->SetPaintTexture(paint, false);
    wall->SetMaskTexture(mask, false);
    EXPECT_FALSE(wall->WasJustCleaned());

    for (const auto route : {&PaintTexture::GetTexturesFast, &PaintTexture::GetTexturesAsync}) {
        ASSERT_TRUE(wall.world.Await((PaintableObject::CurrentPaint()->*route)()));
        EXPECT_TRUE(wall->paintBytes == paint.texels);
        EXPECT_TRUE(wall->maskBytes == mask.texels);
    }

    ASSERT_TRUE(wall.world.Await(wall->GetTexturesSlow()));
    // Paint arrives as ARGB, so its first byte is the texel's fourth. The mask has three bytes a
    // texel, so its byte 3 is the red of the second texel, texels[4].
    EXPECT_EQ(wall->paintBytes.at(0), paint.texels[3]) << "alpha comes first";
    EXPECT_EQ(wall->maskBytes.at(3), mask.texels[4]) << "the mask has no alpha";
    Image opaqueMask = mask;
    for (size_t alpha = 3; alpha < mask.texels.size(); alpha += 4) opaqueMask.texels[alpha] = std::byte{255};
    EXPECT_TRUE(*ImageFromRaw(wall->paintBytes, size, RawLayout::Argb) == paint);
    EXPECT_TRUE(*ImageFromRaw(wall->maskBytes, size, RawLayout::Rgb) == opaqueMask);
    // 150 * 100 * 3 = 45000 bytes cannot fill an ARGB image, which needs 60000, so no image is
    // returned.
    EXPECT_FALSE(ImageFromRaw(wall->maskBytes, size, RawLayout::Argb));
}

TEST(ReadBack, FailsWhenTheSurfaceGoesMeanwhile) {
    for (const auto route : {&PaintTexture::GetTexturesSlow, &PaintTexture::GetTexturesFast}) {
        TestWall wall;
        wall.world["PaintWall"].Destroy();
        // No step comes between Destroy and this call, so the read begins on a surface that is
        // already going, and it must end in failure instead of waiting for ever.
        EXPECT_FALSE(wall.world.Await((PaintableObject::CurrentPaint()->*route)()));
    }
}

TEST(Restoring, MirrorsAndStretches) {
    TestWall wall({64, 32});
    const Image paint = Noise({64, 32}, 3);
    wall->SetPaintTexture(paint, true);
    // Only x is mirrored: the last column shows the source's first, while row 31 stays row 31.
    EXPECT_EQ(wall->GetPaintTexturePixel({1, 1}), paint.At(0, 31));
    EXPECT_EQ(wall->GetPaintTexturePixel({0, 0}), paint.At(63, 0));

    Image small(2, 1);
    small.Set(1, 0, {1, 0, 0, 1});
    // Two texels are stretched over the 64 by 32 mask, 0 on the left and 1 on the right.
    wall->SetMaskTexture(small, false);
    EXPECT_EQ(wall->GetPaintMaskValue({.1, .5}), 0);
    EXPECT_EQ(wall->GetPaintMaskValue({.9, .5}), 1);
}

TEST(SharedPaint, FollowsRotationsAndFadesEvenWhenShownLate) {
    TestWall wall;
    wall.world.AddAsset("templates/sharer.yaml", R"(
components:
  MeshRenderer: { Mesh: { quad: [1, 1] }, Material: { shader: paint/surface } }
  UsePaintTexture:
)");
    // The sharer is created after the wall and its material is held from here on, so later changes
    // must reach this same material.
    const Material& shown = *(*LoadAsset<Template>("sharer"))->Instantiate().Require<MeshRenderer>().SharedMaterial();
    wall->changeTexture(PaintTextureTypes::Paint);
    EXPECT_EQ(shown.GetTexture("_PaintTex"), wall->GetPaintRT());
    wall.world.Await(PaintableObject::Instance()->FadeOutAsync(.5f));
    // Fading lowers the scalar towards -1, so it must be almost there when the awaited half second
    // is over.
    EXPECT_LT(shown.GetFloat("_PaintAlphaScalar"), -.9);
}

}  // namespace
}  // namespace cw
