/*
 * Carries a cap's two texture layers, paint and mask, from a level to the object store and from
 * there onto worn items. On the way up, a cap that touches the head has the level's paint saved to
 * two scratch files, which go to UploadItemTextures. On the way down, each layer's address is
 * built by ItemTextureUrl, and what arrives is put on the renderer's own material.
 */
#include "artwork/customise/wearable_textures.h"

#include "artwork/customise/item_customisation.h"
#include "artwork/storage/storage.h"
#include "online/backend/platform_identity.h"
#include "paint/surface/paint_texture.h"
#include "paint/surface/paintable_object.h"
#include "platform/render/material.h"
#include "platform/render/mesh_renderer.h"
#include "platform/scene/scratch_space.h"
#include "platform/scene/settings.h"
#include "platform/scene/type_info.h"
#include "platform/web/web_request.h"

namespace cw {

std::string ItemTextureUrl(const std::string& userID, const std::string& assetName, std::string_view layer) {
    // The id is another player's claim: as one folder name, it can neither climb out of the bucket nor into a folder.
    std::string owner;
    // An id of "a/b" ends up as the one folder "a%2Fb".
    for (const char c : EscapeUrlPath(userID)) owner += c == '/' ? "%2F" : c == '.' ? "%2E" : std::string(1, c);
    return Service<Settings>().Get("ItemStoreUrl") + owner + "/" +
           EscapeUrlPath(fmt::format("{}{}.png", assetName, layer));
}

void OnlineTextureOverride::Describe(TypeInfo<OnlineTextureOverride>& type) {
    type.Field("AssetName", &OnlineTextureOverride::AssetName);
}

void OnlineTextureOverride::OnWake() {
    ItemsMaterial = &Owner().Require<MeshRenderer>().OwnMaterial();
}

void OnlineTextureOverride::LoadTextures(const std::string& userID) {
    if (userID.empty()) return;
    Run(Download(userID));
}

// Takes the id by value, because the routine can still be waiting for a download after the
// caller's string is gone.
Routine OnlineTextureOverride::Download(std::string userID) {
    for (const auto& [layer, property] : {std::pair{"_D", "_PaintTex"}, std::pair{"_M", "_PaintMask"}}) {
        const std::string address = ItemTextureUrl(userID, AssetName, layer);
        LogInfo("{}", address);
        // Each layer succeeds or fails by itself: without the paint, the mask is still tried.
        if (const Asset<Texture> texture = co_await CWVR_IO::Instance()->GetOnlineTexture(address)) {
            ItemsMaterial->SetTexture(property, texture);
        }
    }
}

void WearableBaseballCap::Describe(TypeInfo<WearableBaseballCap>&) {}

void WearableBaseballCap::OnTriggerEnter(Collider& other) {
    if (other.Owner().Name() != "HeadCollider" || isUpdatingTextures) return;
    LogInfo("Its over the head!");
    Run(Wear());
}

Routine WearableBaseballCap::Wear() {
    // Stays raised until the upload has ended, so that another touch of the head cannot start a
    // second run over the same two scratch files.
    isUpdatingTextures = true;
    const Path base = Service<ScratchSpace>().Folder();
    const Path paint = base / "BaseballCap_D.png", mask = base / "BaseballCap_M.png";
    // This is the logged reason when there is no surface or it has no paint texture; otherwise the
    // results of the calls below replace it.
    Result<void> written = Failure("the level has no paint surface");
    if (const Ref<PaintableObject> surface = PaintableObject::Instance(); surface && surface->PaintTexture) {
        written = co_await surface->PaintTexture->GetTexturesSlow();
        if (written) written = co_await CWVR_IO::SaveTexturesWithoutDrawingSupport(surface->PaintTexture, paint, mask);
    }
    if (written) {
        co_await UploadItemTextures(paint, mask, "BaseballCap", false);
    } else {
        LogError("The cap keeps its paint: {}", written.Message());
    }
    isUpdatingTextures = false;
    co_await NextFrame();
}

REGISTER_COMPONENT(OnlineTextureOverride);
REGISTER_COMPONENT(WearableBaseballCap);

}  // namespace cw
