/*
 * Keeps a desktop's saves in folders below the user's home and writes wall layers and pictures
 * there, while the console class only logs. Save runs SaveAsync, which makes a new folder for the
 * active scene, reads the wall back and lets the base class write both layers into it. Rendering
 * and reading pixels stay in the routine, and the pictures' file writes go to jobs. Failures come
 * back as results, which SaveAsync logs.
 */
#include "artwork/storage/storage_variants.h"

#include "artwork/storage/save_folder.h"
#include "paint/surface/paint_texture.h"
#include "paint/surface/paintable_object.h"
#include "platform/core/folders.h"
#include "platform/render/camera.h"
#include "platform/render/graphics.h"
#include "platform/scene/type_info.h"
#include "platform/ui/image.h"
#include "player/shared/helpers.h"

namespace cw {
namespace {

void Decline() {
    LogInfo("Not implemented!");
}

const IVec2 ScreenshotSize{1920, 1080};
const IVec2 DesktopThumbnailSize{480, 270};

}  // namespace

// Without HOME the tree starts in the working folder, so its place then depends on where the
// program was started.
Path CWVR_IO_Windows::RootPath() {
    const char* home = std::getenv("HOME");
    return Path(home ? home : ".") / "Documents" / "Chromwall Graffiti";
}

Path CWVR_IO_Windows::GetRootSavePath() {
    return EnsureFolder(RootPath() / "MyArtwork" / Helpers::GetSceneName());
}

Path CWVR_IO_Windows::GetNewFilePath() {
    return EnsureFolder(FreeTimeStampedPath(GetRootSavePath()) / "");
}

Path CWVR_IO_Windows::BundlePath() {
    return EnsureFolder(RootPath() / "Bundle");
}

void CWVR_IO_Windows::Save(Camera* screenshotCamera) {
    Run(SaveAsync(screenshotCamera));
}

Routine CWVR_IO_Windows::SaveAsync(Ref<Camera>) {
    const Path folder = GetNewFilePath();
    LogInfo("Saving -> {}", folder.string());
    const Ref<PaintTexture> wall = PaintableObject::CurrentPaint();
    if (!wall || !wall->IsDirty()) co_return;

    // Read back even from a wall that is hidden, and leave it as it was: the player may be looking at it.
    const bool wasActive = wall->Owner().IsActive();
    // The wall must be active before the read-back starts, and stay so until the layers are
    // written.
    wall->Owner().SetActive(true);
    Result<void> saved = co_await wall->GetTexturesFast();
    if (saved) saved = co_await SaveTexturesWithDrawingSupport(wall, folder / SaveFile::Paint, folder / SaveFile::Mask);
    // Restored before the result is looked at, so a failed save also puts the wall back. The wall
    // is tested again because it can go away during the waits.
    if (wall) wall->Owner().SetActive(wasActive);
    if (!saved) co_return LogError("The artwork was not saved: {}", saved.Message());
    LogInfo("Saving Complete!");
}

void CWVR_IO_Windows::Load(const std::string&) {
    Decline();
}

// Newest first relies on Subfolders listing in ascending order and on time stamps that sort by
// name.
std::vector<Path> CWVR_IO_Windows::GetAllArtwork() {
    std::vector<Path> saves = Subfolders(GetRootSavePath());
    std::ranges::reverse(saves);
    return saves;
}

Task<Result<void>> CWVR_IO_Windows::ScreenshotFromCamera(Path path, Ref<Camera> camera) {
    if (!camera) {
        LogInfo("No camera passed to screenshot capture, skipping..");
        co_return {};
    }
    // Drawn now: a camera that feeds a screen has drawn nothing while the screen was out of sight.
    Asset<RenderTexture> view = camera->Target;
    // Only a camera without a target gets a temporary one.
    if (!view) view = std::make_shared<RenderTexture>(ScreenshotSize.x, ScreenshotSize.y);
    camera->RenderTo(*view);
    const Image picture = Service<Graphics>().Read(*view);
    Path large = path;
    if (large.filename() == SaveFile::Thumbnail) large.replace_filename("Screenshot.jpg");
    // Resampled runs here, before the job starts, so the job gets a finished picture. The small
    // one follows only if this write succeeds.
    Result<void> written = co_await StartJob(WriteJpg, large, Resampled(picture, ScreenshotSize));
    if (written) written = co_await StartJob(WriteJpg, path, Resampled(picture, DesktopThumbnailSize));
    co_return written;
}

Task<Result<void>> CWVR_IO_Windows::SavePNGTexture(Path filename, Asset<Texture> texture) {
    co_await EndOfFrame();
    if (!texture) co_return Failure("there is no picture to write as {}", filename.string());
    Result<Bytes> png = EncodePng(Service<Graphics>().Read(*texture));
    if (!png) co_return png.GetError();
    co_return co_await StartJob(WriteFileAtomically, filename, std::move(*png));
}

void CWVR_IO_Windows::LoadTextureIntoImage(const Path& filename, UIImage& image) {
    Run(ShowPictureFile(filename, image));
}

REGISTER_COMPONENT(CWVR_IO_Windows);

void CWVR_IO_PS4::Save(Camera*) {
    Decline();
}

void CWVR_IO_PS4::Load(const std::string&) {
    Decline();
}

REGISTER_COMPONENT(CWVR_IO_PS4);

}  // namespace cw
