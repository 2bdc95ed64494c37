/*
 * Times our PNG encoder against libspng at its default settings, on the same painted layer. The
 * layer is painted and read back once, and our file is decoded and compared before the timing
 * starts, so neither step weighs on the ratio.
 */
#include <spng.h>

#include "bench_game.h"
#include "figure.h"
#include "paint/surface/paint_texture.h"
#include "paint/surface/paintable_object.h"
#include "platform/formats/image.h"
#include "platform/render/graphics.h"

namespace cw {
namespace {

/// The wagon's layer, the largest that any level has, painted from end to end.
Image PaintedLayer() {
    BenchGame game("Train_Gondola");
    game.PaintAcross();
    const PaintTexture& wall = *PaintableObject::CurrentPaint();
    if (!wall.IsDirty()) throw std::runtime_error("the can did not paint");
    // The texels are copied out of the graphics here, so the image outlives the game, which ends
    // with this function.
    Image layer = Service<Graphics>().Read(*wall.GetPaintRT());
    if (layer.Size() != IVec2(8192, 1024)) throw std::runtime_error("the wagon's layer is not 8192 x 1024");
    return layer;
}

// Sets no compression level or filter, which leaves the library's defaults in force. The pixel
// buffer must match the header exactly: 8192 x 1024 texels of 4 bytes make 33,554,432 bytes.
size_t EncodedByTheDefaults(const Image& image) {
    spng_ctx* codec = spng_ctx_new(SPNG_CTX_ENCODER);
    spng_set_option(codec, SPNG_ENCODE_TO_BUFFER, 1);
    spng_ihdr header{.width = uint32_t(image.width),
                     .height = uint32_t(image.height),
                     .bit_depth = 8,
                     .color_type = SPNG_COLOR_TYPE_TRUECOLOR_ALPHA};
    spng_set_ihdr(codec, &header);
    int code = spng_encode_image(codec, image.texels.data(), image.texels.size(), SPNG_FMT_PNG, SPNG_ENCODE_FINALIZE);
    size_t size = 0;
    // The buffer passes to the caller, who must free it; freeing the null of a failed encode does
    // nothing.
    void* file = code == SPNG_OK ? spng_get_png_buffer(codec, &size, &code) : nullptr;
    std::free(file);
    spng_ctx_free(codec);
    // Thrown after the context is freed, so that a failure does not leak it.
    if (code != SPNG_OK) throw std::runtime_error(fmt::format("the default encoder failed: {}", spng_strerror(code)));
    return size;
}

/// Ours must also make a file that the default decoder reads back as the same picture.
double PngVsDefaultEncoder() {
    constexpr int Rounds = 7;
    const Image layer = PaintedLayer();
    const Bytes ours = *EncodePng(layer);
    if (*DecodeImage(ours) != layer) throw std::runtime_error("our PNG does not read back as it was");
    return MedianRatio(
        Rounds, [&] { *EncodePng(layer); }, [&] { EncodedByTheDefaults(layer); });
}

const Figure::Registration registration({"png_vs_default_encoder", 0.3,
                                         "encoding a painted 8192 x 1024 layer / the PNG library at its defaults",
                                         PngVsDefaultEncoder});

}  // namespace
}  // namespace cw
