#pragma once

// The byte layouts in which paint leaves the graphics card and in which raw paint files hold it. Row 0 is at v = 0.
// Safe on any thread.

#include "platform/formats/image.h"

namespace cw {

enum class RawLayout {
    Argb,  ///< The paint of the slow route.
    Rgb,   ///< The mask of the slow route.
    Rgba,  ///< Both, on the asynchronous routes.
};

size_t RawSize(IVec2 size, RawLayout layout);

/// Adds `rowCount` rows of `image` to the end of `raw`.
void AppendRawRows(const Image& image, int firstRow, int rowCount, RawLayout layout, Bytes& raw);

/// Fails when `raw` is too short for `size`, and ignores what is left over. `Rgb` comes out opaque.
Result<Image> ImageFromRaw(ByteView raw, IVec2 size, RawLayout layout);

}  // namespace cw
