/*
 * Keeps pictures as rows of RGBA bytes and moves them to and from files. Reading picks a codec by
 * the leading bytes, and the codecs call back `ImageWithin` for their blank image and so obey the
 * limits. Writing encodes the whole file in memory first, so a failed encoding never touches the
 * disk.
 */
#include "platform/formats/image.h"

#include <glm/gtc/packing.hpp>

#include <cstring>

#include "platform/formats/image_codecs.h"

namespace cw {

TexelRect TexelRect::ClippedTo(IVec2 size) const {
    // A rectangle from x = -2 of width 5 becomes x = 0, width 3. One wholly outside, or of
    // negative size, ends up empty because `high` cannot fall below `low`.
    const IVec2 low = glm::clamp(IVec2(x, y), IVec2(0), size);
    const IVec2 high = glm::clamp(IVec2(x + width, y + height), low, size);
    return {low.x, low.y, high.x - low.x, high.y - low.y};
}

// `texels` is sized from the members, which works because width and height are declared before it.
Image::Image(int width, int height, Color fill) : width(width), height(height), texels(Offset(0, height)) {
    if (fill == Color::Clear) return;
    const uint32_t texel = glm::packUnorm4x8(fill.Rgba());
    for (size_t i = 0; i < texels.size(); i += BytesPerTexel) std::memcpy(&texels[i], &texel, BytesPerTexel);
}

Color Image::At(int x, int y) const {
    // Without texels, width - 1 could be below 0, which std::clamp does not allow as an upper
    // bound.
    if (texels.empty()) return Color::Clear;
    const std::byte* texel = &texels[Offset(std::clamp(x, 0, width - 1), std::clamp(y, 0, height - 1))];
    return Color::From(Vec4(texel[0], texel[1], texel[2], texel[3]) / 255.0f);
}

void Image::Set(int x, int y, Color color) {
    const uint32_t texel = glm::packUnorm4x8(color.Rgba());
    std::memcpy(&texels.at(Offset(x, y)), &texel, BytesPerTexel);
}

Result<Image> ImageWithin(ImageLimits limits, size_t width, size_t height) {
    // By default 8192 x 8192 just passes, being 2^26 texels, and 16384 x 16384 does not.
    if (std::max(width, height) > static_cast<size_t>(limits.side) || width * height > limits.texels) {
        return Failure("a picture of {} x {} is too large", width, height);
    }
    return Image(static_cast<int>(width), static_cast<int>(height));
}

Result<void> CheckEncodable(const Image& image) {
    if (image.width > 0 && image.height > 0 && image.texels.size() == image.Offset(0, image.height)) return {};
    return Failure("{} bytes are not a picture of {} x {}", image.texels.size(), image.width, image.height);
}

Result<Image> DecodeImage(ByteView file, ImageLimits limits) {
    if (AsText(file).starts_with("\x89PNG")) return DecodePng(file, limits);
    if (AsText(file).starts_with("\xff\xd8")) return DecodeJpg(file, limits);
    return Failure("neither a PNG nor a JPG");
}

Result<Image> ReadImage(const Path& path, ImageLimits limits) {
    // No picture within the limits needs a file much larger than its texels.
    const Result<Bytes> file = ReadFile(path, limits.texels * (Image::BytesPerTexel + 1));
    return file ? DecodeImage(*file, limits) : file.GetError();
}

Result<void> WriteJpg(const Path& path, const Image& image) {
    const Result<Bytes> jpg = EncodeJpg(image);
    return jpg ? WriteFileAtomically(path, *jpg) : jpg.GetError();
}

Result<void> WritePng(const Path& path, const Image& image, PngChannels channels) {
    const Result<Bytes> png = EncodePng(image, channels);
    return png ? WriteFileAtomically(path, *png) : png.GetError();
}

}  // namespace cw
