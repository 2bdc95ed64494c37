/*
 * Holds what a store needs whatever its layout: writing a wall's two layers as PNG files, and
 * turning picture files or downloaded bytes into textures. Decoding and encoding run in jobs,
 * while textures are made after the job has answered. Saving moves the byte arrays out of the
 * wall, so they must be filled before each save. Picture loading reports failure as a null texture
 * and a warning in the log.
 */
#include "artwork/storage/storage.h"

#include "paint/surface/paint_texture.h"
#include "platform/render/texture.h"
#include "platform/scene/world.h"
#include "platform/ui/image.h"

namespace cw {
namespace {

// The texel limit is the tighter one for squares: 8192 by 8192 keeps to the side but has four
// times the texels allowed.
constexpr ImageLimits PictureLimits{.side = 8192, .texels = 1 << 24};

// A scaledTo with a zero side keeps the layer's own size.
Result<void> WriteLayer(const Path& file, Bytes raw, IVec2 size, RawLayout layout, PngChannels channels,
                        IVec2 scaledTo = {}) {
    const Result<Image> image = ImageFromRaw(raw, size, layout);
    if (!image) return image.GetError();
    // The raw bytes are given up once the image is made, so that they do not take up memory during
    // scaling and encoding.
    raw = Bytes();
    const bool scaled = scaledTo.x > 0 && scaledTo.y > 0 && scaledTo != size;
    return WritePng(file, scaled ? Resampled(*image, scaledTo) : *image, channels);
}

Asset<Texture> Upload(const Result<Image>& image, std::string_view source) {
    if (image) return std::make_shared<Texture>(*image, Sampling{.filter = TextureFilter::Mipmapped});
    LogWarning("No picture from {}: {}", source, image.Message());
    return nullptr;
}

}  // namespace

// These defaults report success and load nothing, for a store that does not override them.
Task<Result<void>> CWVR_IO::LoadPaintTextureAsync(Ref<PaintTexture>, Path, bool) {
    co_return {};
}

Task<Result<void>> CWVR_IO::LoadApePaintTextureAsync(Ref<PaintTexture>, Path, bool) {
    co_return {};
}

Routine CWVR_IO::LoadTextureIntoUIImage(Path, Ref<UIImage>) {
    co_return;
}

Task<Result<void>> CWVR_IO::SaveTexturesWithoutDrawingSupport(Ref<PaintTexture> pt, Path paintFileName,
                                                              Path maskFileName) {
    return SaveTexturesWithoutDrawingSupport(pt, std::move(paintFileName), std::move(maskFileName), 0, 0);
}

// The layers are written one after the other, and a failed paint layer means that no mask is
// written. A width or height of 0 or less falls back to the wall's own, each by itself: 1024 and 0
// on a 2048 by 2048 wall give 1024 by 2048.
Task<Result<void>> CWVR_IO::SaveTexturesWithoutDrawingSupport(Ref<PaintTexture> pt, Path paintFileName,
                                                              Path maskFileName, int width, int height) {
    const IVec2 size = pt->Size();
    const IVec2 scaledTo(width > 0 ? width : size.x, height > 0 ? height : size.y);
    // Size and bytes are taken before the first wait, so the wall may go away while the jobs run.
    Bytes paint = std::move(pt->paintBytes), mask = std::move(pt->maskBytes);

    LogInfo("Preparing Paint Thread");
    LogInfo("Running Paint Thread");
    LogInfo("Thread copying paint bytes");
    Result<void> written = co_await StartJob(WriteLayer, paintFileName, std::move(paint), size, RawLayout::Argb,
                                             PngChannels::Rgba, scaledTo);
    LogInfo("Paint thread finished");
    if (!written) co_return written;

    LogInfo("Preparing Mask thread");
    LogInfo("Starting Mask Thread");
    LogInfo("Copying Mask bytes");
    LogInfo("Encoding Mask Bytes");
    written =
        co_await StartJob(WriteLayer, maskFileName, std::move(mask), size, RawLayout::Rgb, PngChannels::Rgba, scaledTo);
    LogInfo("Mask thread complete");
    LogInfo("THREADS FINISHED!!!");
    co_return written;
}

// Here both jobs are created before either is awaited. Both raw layers are read as RGBA, and both
// files keep the wall's size.
Task<Result<void>> CWVR_IO::SaveTexturesWithDrawingSupport(Ref<PaintTexture> pt, Path paintFileName,
                                                           Path maskFileName) {
    auto paintJob = StartJob(WriteLayer, paintFileName, std::move(pt->paintBytes), pt->Size(), RawLayout::Rgba,
                             PngChannels::Rgba, IVec2());
    auto maskJob = StartJob(WriteLayer, maskFileName, std::move(pt->maskBytes), pt->Size(), RawLayout::Rgba,
                            PngChannels::Rgb, IVec2());
    const Result<void> paint = co_await std::move(paintJob);
    // The mask is awaited even if the paint failed; when both fail, the paint's error is returned.
    const Result<void> mask = co_await std::move(maskJob);
    LogInfo("THREADS FINISHED!!!");
    co_return paint ? mask : paint;
}

// Picks single texels and blends nothing. Going from 4 columns to 3, targets 0, 1 and 2 take
// sources 0, 1 and 3, as 1 * 3 / 2 rounds down to 1.
Image Resampled(const Image& image, IVec2 size) {
    // From the first texel to the last, in whole numbers, so that both edges are kept.
    const auto source = [](int target, int targets, int sources) {
        // A single target takes the first texel, which also avoids dividing by zero.
        return targets > 1 ? static_cast<int>(int64_t{target} * (sources - 1) / (targets - 1)) : 0;
    };
    Image scaled(size.x, size.y);
    for (int row = 0; row < size.y; ++row) {
        const int from = source(row, size.y, image.height);
        for (int column = 0; column < size.x; ++column) {
            const size_t at = image.Offset(source(column, size.x, image.width), from);
            std::copy_n(&image.texels[at], Image::BytesPerTexel, &scaled.texels[scaled.Offset(column, row)]);
        }
    }
    return scaled;
}

Task<Asset<Texture>> LoadPictureFile(Path file) {
    const Result<Image> image = co_await StartJob(ReadImage, file, PictureLimits);
    co_return Upload(image, file.native());
}

// The source serves only to name the picture in the warning.
Task<Asset<Texture>> DecodePicture(Bytes file, std::string source) {
    const Result<Image> image = co_await StartJob(DecodeImage, std::move(file), PictureLimits);
    co_return Upload(image, source);
}

Routine ShowPictureFile(Path file, Ref<UIImage> image) {
    const Asset<Texture> picture = co_await LoadPictureFile(file);
    // The image can be gone by the time the picture is decoded. A failed load keeps the picture
    // already shown.
    if (picture && image) image->SetTexture(picture);
}

}  // namespace cw
