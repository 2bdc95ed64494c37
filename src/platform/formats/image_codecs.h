#pragma once

// What the image formats share among themselves. Callers use image.h.

#include "platform/formats/image.h"

namespace cw {

Result<Image> DecodePng(ByteView file, ImageLimits limits);
Result<Image> DecodeJpg(ByteView file, ImageLimits limits);

/// A blank image of the size that a file claims, if that is allowed.
Result<Image> ImageWithin(ImageLimits limits, size_t width, size_t height);
Result<void> CheckEncodable(const Image& image);

}  // namespace cw
