/*
 * Decodes and encodes JPG through libjpeg, one row at a time, between the file's bytes and an
 * `Image`. The main library calls run inside `JpgErrors::Try`, where a fatal error jumps back out
 * and becomes a failure. That jump runs no destructors, so images and owners are made outside the
 * lambdas. Rows are flipped on the way, since a JPG starts at the top and an `Image` at the
 * bottom.
 */
#include <csetjmp>
#include <cstdio>
#include <cstdlib>

// Each of these needs what comes before it.
// clang-format off
#include <jpeglib.h>
#include <jerror.h>
// clang-format on

#include "platform/formats/image_codecs.h"

namespace cw {
namespace {

/// Turns the library's fatal errors, from which it must not return, into results.
class JpgErrors : public jpeg_error_mgr {
public:
    JpgErrors() {
        // Fills in the whole table of handlers, so the two replacements must come after it.
        jpeg_std_error(this);
        error_exit = Abort;
        // The library would only warn of a cut-off file, and fill the rest with grey.
        emit_message = [](j_common_ptr codec, int level) {
            // Warnings come with a negative level. Other warnings and traces are dropped.
            if (level < 0 && codec->err->msg_code == JWRN_JPEG_EOF) Abort(codec);
        };
    }

    /// `calls` may be left at any point, so it must own nothing.
    template <class Calls>
    Result<void> Try(Calls calls) {
        // setjmp gives 0 at first and 1 when `Abort` jumps back, with the message already
        // formatted.
        if (setjmp(m_return)) return Failure("JPG: {}", m_message);
        calls();
        return {};
    }

private:
    [[noreturn]] static void Abort(j_common_ptr codec) {
        auto& self = static_cast<JpgErrors&>(*codec->err);
        self.format_message(codec, self.m_message);
        std::longjmp(self.m_return, 1);
    }

    std::jmp_buf m_return;
    char m_message[JMSG_LENGTH_MAX] = {};
};

JSAMPROW RowFromTop(const Image& image, JDIMENSION row) {
    const std::byte* texels = &image.texels[image.Offset(0, image.height - 1 - static_cast<int>(row))];
    return reinterpret_cast<JSAMPROW>(const_cast<std::byte*>(texels));
}

}  // namespace

Result<Image> DecodeJpg(ByteView file, ImageLimits limits) {
    JpgErrors errors;
    jpeg_decompress_struct codec{.err = &errors};
    // Harmless even if creating the codec fails, because a null memory manager tells the library
    // that there is nothing to free.
    const std::unique_ptr<jpeg_decompress_struct, void (*)(j_decompress_ptr)> owner(&codec, jpeg_destroy_decompress);
    const Result<void> opened = errors.Try([&] {
        jpeg_create_decompress(&codec);
        jpeg_mem_src(&codec, reinterpret_cast<const unsigned char*>(file.data()), file.size());
        jpeg_read_header(&codec, TRUE);
    });
    if (!opened) return opened.GetError();
    Result<Image> image = ImageWithin(limits, codec.image_width, codec.image_height);
    if (!image) return image;

    const Result<void> decoded = errors.Try([&] {
        // Reading the header sets a default colour space, so this choice must come after it and
        // before the start.
        codec.out_color_space = JCS_EXT_RGBA;
        jpeg_start_decompress(&codec);
        while (codec.output_scanline < codec.output_height) {
            JSAMPROW row = RowFromTop(*image, codec.output_scanline);
            jpeg_read_scanlines(&codec, &row, 1);
        }
    });
    if (!decoded) return decoded.GetError();
    return image;
}

Result<Bytes> EncodeJpg(const Image& image, int quality) {
    if (const Result<void> valid = CheckEncodable(image); !valid) return valid.GetError();
    JpgErrors errors;
    jpeg_compress_struct codec{.err = &errors};
    unsigned char* file = nullptr;
    unsigned long size = 0;
    const Result<void> encoded = errors.Try([&] {
        jpeg_create_compress(&codec);
        jpeg_mem_dest(&codec, &file, &size);
        codec.image_width = image.width;
        codec.image_height = image.height;
        codec.input_components = Image::BytesPerTexel;
        codec.in_color_space = JCS_EXT_RGBA;
        // Needs the input colour space and resets the quality, so it stands between the two.
        jpeg_set_defaults(&codec);
        jpeg_set_quality(&codec, quality, TRUE);
        jpeg_start_compress(&codec, TRUE);
        while (codec.next_scanline < codec.image_height) {
            JSAMPROW row = RowFromTop(image, codec.next_scanline);
            jpeg_write_scanlines(&codec, &row, 1);
        }
        jpeg_finish_compress(&codec);
    });
    // The buffer moves as it grows, and only ending the output says where to.
    if (!encoded && codec.dest) codec.dest->term_destination(&codec);
    // Frees `dest` too, so it must follow the ending above. The output buffer comes from malloc
    // and is still ours to free.
    jpeg_destroy_compress(&codec);
    const std::unique_ptr<unsigned char, void (*)(void*)> owner(file, std::free);
    if (!encoded) return encoded.GetError();
    const ByteView bytes = std::as_bytes(std::span(file, size));
    return Bytes(bytes.begin(), bytes.end());
}

}  // namespace cw
