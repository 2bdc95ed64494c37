#include "artwork/storage/storage_variants.h"

#include "artwork/storage/save_folder.h"
#include "paint/surface/paint_texture.h"
#include "paint/surface/paintable_object.h"
#include "platform/core/folders.h"
#include "platform/render/camera.h"
#include "platform/scene/type_info.h"
#include "platform/ui/image.h"
#include "player/shared/helpers.h"

namespace cw {
namespace {

void Decline() {
    LogInfo("Not implemented!");
}

}  // namespace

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

    wall->Owner().SetActive(true);
    Result<void> saved = co_await wall->GetTexturesFast();
    if (saved) saved = co_await SaveTexturesWithDrawingSupport(wall, folder / SaveFile::Paint, folder / SaveFile::Mask);
    if (!saved) co_return LogError("The artwork was not saved: {}", saved.Message());
    if (wall) wall->Owner().SetActive(false);
    LogInfo("Saving Complete!");
}

void CWVR_IO_Windows::Load(const std::string&) {
    Decline();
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
