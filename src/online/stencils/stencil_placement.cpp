/*
 * Turns a projector's aim into a stencil's place on the paint surface, and finds and loads the
 * pictures to project. The result of AimAtSurface feeds PlaceAt, which writes position and angle,
 * and the aspect when there is a surface, but leaves the scale to others. Nothing here keeps state
 * between calls.
 */
#include "online/stencils/stencil_placement.h"

#include "artwork/storage/headset_storage.h"
#include "paint/paint_manager.h"
#include "paint/surface/paint_texture.h"
#include "platform/core/folders.h"
#include "platform/core/log.h"
#include "platform/physics/queries.h"

namespace cw {
namespace {

constexpr float QuarterTurn = 1.570795f;
constexpr float HalfTurn = 3.141592f;
constexpr float ReachMetres = 100;
constexpr uintmax_t LargestPictureBytes = 512000;

}  // namespace

std::optional<SurfaceAim> AimAtSurface(const Object& projector, float ahead, LayerMask layers) {
    const Vec3 forward = projector.Forward();
    const RaycastHit hit = Raycast({projector.Position() + forward * ahead, forward}, ReachMetres, layers);
    if (!hit) return std::nullopt;
    return SurfaceAim{hit.uv2, hit.distance};
}

void PlaceAt(StencilPlacement& placement, const SurfaceAim& aim, const Object& holder) {
    if (const PaintTexture* surface = StencilSurface()) {
        const IVec2 size = surface->Size();
        placement.aspect = static_cast<float>(size.x / std::max(size.y, 1));
    }
    // A hit at (0.7, 0.4) gives (-0.2, 0.1); one in the middle of the texture gives (0, 0).
    placement.position = Vec2(0.5f) - aim.uv;
    const float d = glm::dot(Axis::Up, holder.Right());
    // A level holder has d = 0 and angle 0; with its right side straight up, d = 1 gives minus a
    // quarter turn. The dot product is the same for a level holder on its head, so the check of
    // its up axis turns that case into half a turn.
    placement.angle = QuarterTurn - (d + 1) * QuarterTurn;
    if (glm::dot(Axis::Up, holder.Up()) < 0) placement.angle = HalfTurn - placement.angle;
}

PaintTexture* StencilSurface() {
    const Ref<PaintManager> manager = PaintManager::Instance();
    return manager ? manager->PaintTexture.Get() : nullptr;
}

Path LocalPictureFolder(std::string_view name) {
    const Path folder = CWVR_IO_Android::RootPath() / name;
    if (!Exists(folder)) {
        LogInfo("No reference image folder found.. creating one.");
        EnsureFolder(folder);
    }
    return folder;
}

std::vector<Path> ListLocalPictures(const Path& folder) {
    std::vector<Path> pictures;
    std::error_code error;
    // With the error code, a folder that cannot be opened gives an empty list instead of an
    // exception.
    for (const auto& entry : std::filesystem::directory_iterator(folder, error)) {
        const std::string name = entry.path().filename().string();
        if (!name.ends_with(".png") && !name.ends_with(".jpg")) continue;
        const uintmax_t bytes = std::filesystem::file_size(entry.path(), error);
        if (error || bytes == 0) continue;
        if (bytes >= LargestPictureBytes) {
            LogInfo("Not loading file as its over 512kb");
            continue;
        }
        pictures.push_back(entry.path());
    }
    // The directory iterator promises no order, so sorting keeps the sequence the same from one
    // listing to the next.
    std::ranges::sort(pictures);
    return pictures;
}

Task<Asset<Texture>> LoadPicture(std::string address) {
    std::ranges::replace(address, '\\', '/');
    LogInfo("Loading Image from path: {}", address);
    if (address.starts_with("http")) co_return co_await CWVR_IO::Instance()->GetOnlineTexture(address);
    co_return co_await LoadPictureFile(address);
}

}  // namespace cw
