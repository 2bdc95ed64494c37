/*
 * Turns a camera's view into an image file without holding up one frame for the whole read-back.
 * Both public functions share one coroutine, which renders, copies the picture into memory strip
 * by strip and passes the image to a job; they differ only in the writer they hand it. The camera
 * is used only before the first wait, so it may go away while strips are still being read.
 */
#include "artwork/storage/camera_capture.h"

#include "platform/render/camera.h"

namespace cw {
namespace {

constexpr int RowsPerFrame = 64;
constexpr int LeastSamples = 2;

using Writer = Result<void> (*)(const Path&, const Image&);

void RenderSmoothly(Camera& camera, RenderTexture& target) {
    Graphics& graphics = Service<Graphics>();
    const int samples = graphics.AntiAliasing();
    const bool antiAliased = std::exchange(camera.AntiAliased, true);
    // A setting of 0 is raised to 2 for this render, while 4 stays 4. The setting is shared, so it
    // is put back right after.
    graphics.SetAntiAliasing(std::max(samples, LeastSamples));
    camera.RenderTo(target);
    graphics.SetAntiAliasing(samples);
    camera.AntiAliased = antiAliased;
}

Task<Result<void>> Capture(Path path, Ref<Camera> camera, IVec2 size, Writer write) {
    if (!camera) {
        LogInfo("No camera passed to screenshot capture, skipping..");
        co_return {};
    }
    RenderTexture picture(size.x, size.y);
    RenderSmoothly(*camera, picture);
    Image image(size.x, size.y);
    // A picture of 360 rows takes six frames, with strips starting at rows 0, 64, 128, 192, 256
    // and 320.
    for (int row = 0; row < size.y; row += RowsPerFrame) {
        co_await EndOfFrame();
        Service<Graphics>().Read(picture, {0, row, size.x, RowsPerFrame}, image, {0, row});
    }
    co_return co_await StartJob(write, path, std::move(image));
}

}  // namespace

Task<Result<void>> ScreenshotFromCamera(Path path, Ref<Camera> camera, IVec2 size) {
    return Capture(path, camera, size, WriteJpg);
}

Task<Result<void>> PNGScreenshotFromCamera(Path path, Ref<Camera> camera, IVec2 size) {
    return Capture(path, camera, size,
                   [](const Path& file, const Image& image) { return WritePng(file, image, PngChannels::Rgb); });
}

}  // namespace cw
