/*
 * Takes a small two-coloured picture through the PNG and JPEG encoders and back, then feeds the
 * decoder files that are cut off or exceed its limits.
 */
#include "platform/formats/image.h"

#include "support/test_world.h"

namespace cw {
namespace {

// Rows 0 to 15 are opaque red and rows 16 to 31 are blue with alpha 0.4, so a flipped picture or a
// lost alpha shows.
Image RedBelowBlue() {
    Image image(24, 32, {0, 0, 1, 0.4f});
    for (int y = 0; y < 16; ++y) {
        for (int x = 0; x < image.width; ++x) image.Set(x, y, {1, 0, 0, 1});
    }
    return image;
}

TEST(ImageFiles, KeepThePictureAndItsWayUp) {
    const Image image = RedBelowBlue();
    EXPECT_TRUE(*DecodeImage(*EncodePng(image)) == image);
    for (const Bytes& opaque : {*EncodePng(image, PngChannels::Rgb), *EncodeJpg(image)}) {
        const Image read = *DecodeImage(opaque);
        // Neither file holds alpha, so the blue comes back with 1 in place of 0.4.
        EXPECT_THAT(read.At(5, 2).Rgba(), IsNear(Vec4(1, 0, 0, 1), 0.03f));
        EXPECT_THAT(read.At(5, 30).Rgba(), IsNear(Vec4(0, 0, 1, 1), 0.03f));
    }
}

TEST(ImageFiles, RefuseWhatIsCutOffOrTooLarge) {
    for (const Bytes& file : {*EncodePng(RedBelowBlue()), *EncodeJpg(RedBelowBlue())}) {
        for (const size_t size : {size_t{0}, size_t{6}, file.size() / 2, file.size() - 24}) {
            EXPECT_FALSE(DecodeImage(ByteView(file).first(size))) << size << " of " << file.size();
        }
        // The limits lie just below the picture's 24 by 32: 31 for the longer side, and 767 for
        // its 768 texels.
        EXPECT_FALSE(DecodeImage(file, {.side = 31}));
        EXPECT_FALSE(DecodeImage(file, {.texels = 24 * 32 - 1}));
    }
    EXPECT_FALSE(EncodePng({}));
    EXPECT_FALSE(EncodeJpg({}));
}

}  // namespace
}  // namespace cw
