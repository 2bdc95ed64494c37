/*
 * Decodes and encodes PNG through libspng, row by row, so that each row can be flipped between the
 * file's top-first order and the image's bottom-first one. Both directions start the library in
 * progressive mode and then loop while it returns SPNG_OK. The last row yields SPNG_EOI, which is
 * therefore the code that counts as success.
 */
#include <spng.h>

#include <cstring>
#include <memory>

#include "platform/formats/image_codecs.h"

namespace cw {
namespace {

using Codec = std::unique_ptr<spng_ctx, decltype(&spng_ctx_free)>;

constexpr size_t MostMetadataBytes = size_t{16} << 20;

Error PngFailure(int code) {
    return Failure("PNG: {}", spng_strerror(code));
}

// Called by the encoder for each piece of output; `file` is the pointer given to
// `spng_set_png_stream`.
int Append(spng_ctx*, void* file, void* data, size_t size) {
    Bytes& bytes = *static_cast<Bytes*>(file);
    bytes.insert(bytes.end(), static_cast<std::byte*>(data), static_cast<std::byte*>(data) + size);
    return SPNG_OK;
}

}  // namespace

Result<Image> DecodePng(ByteView file, ImageLimits limits) {
    const Codec codec(spng_ctx_new(0), spng_ctx_free);
    spng_set_chunk_limits(codec.get(), MostMetadataBytes, MostMetadataBytes);
    spng_set_png_buffer(codec.get(), file.data(), file.size());
    spng_ihdr header{};
    if (const int code = spng_get_ihdr(codec.get(), &header)) return PngFailure(code);
    Result<Image> image = ImageWithin(limits, header.width, header.height);
    if (!image) return image;

    // No buffer is given: this only readies the decoder for single rows. Transparency from a tRNS
    // chunk goes into alpha.
    int code = spng_decode_image(codec.get(), nullptr, 0, SPNG_FMT_RGBA8, SPNG_DECODE_TRNS | SPNG_DECODE_PROGRESSIVE);
    for (spng_row_info row{}; code == SPNG_OK && (code = spng_get_row_info(codec.get(), &row)) == SPNG_OK;) {
        // The number comes from the library rather than a counter, because an interlaced file
        // visits a row in several passes.
        const int y = image->height - 1 - static_cast<int>(row.row_num);
        code = spng_decode_row(codec.get(), &image->texels[image->Offset(0, y)], image->Offset(0, 1));
    }
    if (code != SPNG_EOI) return PngFailure(code);
    return image;
}

Result<Bytes> EncodePng(const Image& image, PngChannels channels) {
    if (const Result<void> valid = CheckEncodable(image); !valid) return valid.GetError();
    const bool withAlpha = channels == PngChannels::Rgba;
    Bytes file;
    const Codec codec(spng_ctx_new(SPNG_CTX_ENCODER), spng_ctx_free);
    spng_set_png_stream(codec.get(), Append, &file);
    spng_set_option(codec.get(), SPNG_IMG_COMPRESSION_LEVEL, 1);
    spng_set_option(codec.get(), SPNG_FILTER_CHOICE, SPNG_FILTER_CHOICE_UP);
    spng_ihdr header{.width = static_cast<uint32_t>(image.width),
                     .height = static_cast<uint32_t>(image.height),
                     .bit_depth = 8,
                     .color_type = withAlpha ? SPNG_COLOR_TYPE_TRUECOLOR_ALPHA : SPNG_COLOR_TYPE_TRUECOLOR};
    spng_set_ihdr(codec.get(), &header);

    Bytes rgb(static_cast<size_t>(image.width) * 3);
    // SPNG_FMT_PNG means that rows arrive in the header's own layout, so RGB needs them repacked
    // below. Finalizing writes the end of the file after the last row.
    int code = spng_encode_image(codec.get(), nullptr, 0, SPNG_FMT_PNG, SPNG_ENCODE_PROGRESSIVE | SPNG_ENCODE_FINALIZE);
    for (int y = image.height - 1; y >= 0 && code == SPNG_OK; --y) {
        ByteView row(&image.texels[image.Offset(0, y)], image.Offset(0, 1));
        if (!withAlpha) {
            for (int x = 0; x < image.width; ++x) std::memcpy(&rgb[x * 3], &row[x * Image::BytesPerTexel], 3);
            row = rgb;
        }
        code = spng_encode_row(codec.get(), row.data(), row.size());
    }
    if (code != SPNG_EOI) return PngFailure(code);
    return file;
}

}  // namespace cw
