#pragma once

// Everything here is safe on any thread.

#include "platform/core/files.h"
#include "platform/core/math.h"

namespace cw {

/// A rectangle of texels, by its lowest corner.
struct TexelRect {
    int x = 0, y = 0, width = 0, height = 0;

    static TexelRect Whole(IVec2 size) { return {0, 0, size.x, size.y}; }
    bool IsEmpty() const { return width <= 0 || height <= 0; }
    TexelRect ClippedTo(IVec2 size) const;
};

/// Texels in memory: four bytes each, R, G, B and straight A. Row 0 is at v = 0, the bottom of the picture.
struct Image {
    static constexpr int BytesPerTexel = 4;

    int width = 0;
    int height = 0;
    Bytes texels;

    Image() = default;
    Image(int width, int height, Color fill = Color::Clear);

    IVec2 Size() const { return {width, height}; }
    size_t Offset(int x, int y) const { return (static_cast<size_t>(y) * width + x) * BytesPerTexel; }
    /// Coordinates beyond an edge read that edge.
    Color At(int x, int y) const;
    void Set(int x, int y, Color color);
    bool operator==(const Image&) const = default;
};

/// What a picture may claim to be before any memory is taken for it.
struct ImageLimits {
    int side = 16384;
    size_t texels = size_t{1} << 26;
};

/// Reads a PNG or a JPG, told apart by their first bytes. A damaged or cut-off file is a failure.
Result<Image> DecodeImage(ByteView file, ImageLimits limits = {});
Result<Image> ReadImage(const Path& path, ImageLimits limits = {});

enum class PngChannels { Rgba, Rgb };

/// Favours speed over size: a paint layer is encoded while the player waits.
Result<Bytes> EncodePng(const Image& image, PngChannels channels = PngChannels::Rgba);
/// Drops alpha. `quality` is from 1 to 100.
Result<Bytes> EncodeJpg(const Image& image, int quality = 75);
Result<void> WritePng(const Path& path, const Image& image, PngChannels channels = PngChannels::Rgba);
Result<void> WriteJpg(const Path& path, const Image& image);

}  // namespace cw
