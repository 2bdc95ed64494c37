/*
 * Converts between images and raw bytes, in whichever channel order a layout asks for. Both
 * directions walk the same channel table, so bytes written by one are read back into the same
 * channels by the other.
 */
#include "paint/surface/raw_texels.h"

namespace cw {
namespace {

/// For each byte of a raw texel, the channel of an `Image` that it holds.
std::span<const int> ChannelsOf(RawLayout layout) {
    // Alpha stands at both ends so that each layout is a window on this one table: `Argb` reads 3,
    // 0, 1, 2 from the start, `Rgba` reads 0, 1, 2, 3 from the second entry, and `Rgb` stops after
    // three of those.
    static constexpr int AlphaOnBothSides[] = {3, 0, 1, 2, 3};
    return std::span(AlphaOnBothSides).subspan(layout == RawLayout::Argb ? 0 : 1, layout == RawLayout::Rgb ? 3 : 4);
}

}  // namespace

size_t RawSize(IVec2 size, RawLayout layout) {
    return static_cast<size_t>(size.x) * size.y * ChannelsOf(layout).size();
}

void AppendRawRows(const Image& image, int firstRow, int rowCount, RawLayout layout, Bytes& raw) {
    const std::span<const int> channels = ChannelsOf(layout);
    const size_t start = raw.size();
    raw.resize(start + RawSize({image.width, rowCount}, layout));
    const std::byte* texel = image.texels.data() + image.Offset(0, firstRow);
    for (std::byte *out = raw.data() + start, *end = raw.data() + raw.size(); out != end;) {
        for (const int channel : channels) *out++ = texel[channel];
        texel += Image::BytesPerTexel;
    }
}

Result<Image> ImageFromRaw(ByteView raw, IVec2 size, RawLayout layout) {
    if (raw.size() < RawSize(size, layout)) return Failure("{} bytes are too few for {} texels", raw.size(), size);
    const std::span<const int> channels = ChannelsOf(layout);
    // Black supplies the full alpha, which the loop leaves untouched for `Rgb`.
    Image image(size.x, size.y, Color::Black);
    const std::byte* in = raw.data();
    for (std::byte *texel = image.texels.data(), *end = texel + image.texels.size(); texel != end;) {
        for (const int channel : channels) texel[channel] = *in++;
        texel += Image::BytesPerTexel;
    }
    return image;
}

}  // namespace cw
