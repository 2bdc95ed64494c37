/*
 * Brings a paintable surface to life and keeps other objects that show the same paint in step with
 * it. Prepare gathers the sharers, adds the paint engine, hands its textures round and then opens
 * an artwork, and IsReady is true only once all that is done. Sharers enabled later join the list
 * by themselves. Alpha changes and fades go through the surface, which passes them on to each
 * sharer still alive.
 */
#include "paint/surface/paintable_object.h"

#include "artwork/storage/storage.h"
#include "multiplayer/network_manager.h"
#include "paint/surface/paint_texture.h"
#include "platform/render/mesh_renderer.h"
#include "platform/scene/type_info.h"
#include "player/shared/helpers.h"

namespace cw {
namespace {

// A null object or one without a renderer gives an empty span, so callers can loop without a
// check.
std::span<const Asset<Material>> MaterialsOf(const Object* object) {
    MeshRenderer* renderer = object ? object->Get<MeshRenderer>() : nullptr;
    if (!renderer) return {};
    return renderer->SharedMaterials();
}

void WritePaintAlpha(const Object& object, float scalar) {
    for (const Asset<Material>& material : MaterialsOf(&object)) material->SetFloat("_PaintAlphaScalar", scalar);
}

}  // namespace

void UsePaintTexture::Describe(TypeInfo<UsePaintTexture>& type) {
    type.Field("PaintObject", &UsePaintTexture::PaintObject);
}
REGISTER_COMPONENT(UsePaintTexture);

// One that was hidden when the surface started joins here, or it would keep a texture whose role has moved on.
void UsePaintTexture::OnEnable() {
    const Ref<PaintableObject> surface = PaintableObject::Instance();
    // Until AddEngine has run there is no texture to share; Prepare collects the sharers it finds
    // just before that.
    if (!surface || !surface->PaintTexture) return;
    auto& sharers = surface->UsePaintTextureObjects;
    // Nothing here takes a sharer off the list when it is disabled, so enabling it again must not
    // add it twice.
    if (std::ranges::find(sharers, this, &Ref<UsePaintTexture>::Get) == sharers.end()) sharers.push_back(this);
    Refresh();
}

// Takes both layers from the first material of PaintObject and sets them on every material of its
// own. Without a source the old textures stay.
void UsePaintTexture::Refresh() {
    const std::span<const Asset<Material>> sources = MaterialsOf(PaintObject);
    if (sources.empty()) return;
    for (const Asset<Material>& material : Materials()) {
        for (const PropertyId layer : {PaintTexture::PaintTextureName, PaintTexture::PaintMaskName}) {
            material->SetTexture(layer, sources.front()->GetTexture(layer));
        }
    }
}

void UsePaintTexture::SetPaintAlpha(float value) {
    WritePaintAlpha(Owner(), value);
}

std::span<const Asset<Material>> UsePaintTexture::Materials() const {
    return MaterialsOf(&Owner());
}

void PaintableObject::Describe(TypeInfo<PaintableObject>& type) {
    type.Field("PaintTextureSize", &PaintableObject::PaintTextureSize)
        .Field("BrushScaler", &PaintableObject::BrushScaler)
        .Field("SaveIncrement", &PaintableObject::SaveIncrement)
        .Field("IgnoreLoadLastSaved", &PaintableObject::IgnoreLoadLastSaved);
}
REGISTER_COMPONENT(PaintableObject);

PaintTexture* PaintableObject::CurrentPaint() {
    const Ref<PaintableObject> surface = Instance();
    return surface ? surface->PaintTexture.Get() : nullptr;
}

Routine PaintableObject::Prepare() {
    IsReady = false;
    for (UsePaintTexture* sharer : FindComponents<UsePaintTexture>()) UsePaintTextureObjects.push_back(sharer);
    AddEngine();
    co_await EndOfFrame();
    co_await EndOfFrame();
    // Has to follow AddEngine, because the sharers copy whatever textures the source material
    // holds at this moment.
    SetupUsePaintTextures();
    if (const Ref<CWVR_IO> storage = CWVR_IO::Instance()) co_await OpenArtwork(storage);
    IsReady = true;
}

// A requested artwork comes first, even in a room; then networking rules out a local load; only
// then may the last saved piece open.
Routine PaintableObject::OpenArtwork(Ref<CWVR_IO> storage) {
    // A key that holds no folder name, or something other than a text, is as good as none.
    const std::string folder = Prefs().GetString("AutoLoad");
    if (Prefs().Has("AutoLoad")) {
        // Before the load, so that a piece that the game dies on is not opened in the next level too.
        Prefs().Delete("AutoLoad");
        // An empty name has still used up the key, and falls through to the ordinary choice below.
        if (!folder.empty()) {
            LogInfo("Auto loading {}", folder);
            co_return co_await storage->LoadAsync(folder + '/');
        }
    }
    // In a room the wall is the room's, which comes from the others or from the last visit.
    const Ref<NetworkManager> network = NetworkManager::Instance();
    if (network && network->AlwaysBeNetworking) co_return;
    // A missing preference counts as yes, while any text other than exactly "true" counts as no.
    if (IgnoreLoadLastSaved || Prefs().GetString("AutoLoadLastSaved", "true") != "true") co_return;
    LogInfo("Automatic loading last saved artwork");
    const std::vector<Path> saves = storage->GetAllArtwork(Helpers::GetSceneName());
    LogInfo("{} artwork items found", saves.size());
    // Opens the first entry, so which piece counts as last saved depends on the order of the list.
    // Joining an empty name ends the path in a separator, as the slash does above.
    if (!saves.empty()) co_await storage->LoadAsync(saves.front() / "");
}

void PaintableObject::AddEngine() {
    PaintTexture = Owner().Add<cw::PaintTexture>();
    Owner().SetLayer(Layer::Named("Paintable"));
    PaintTexture->PaintableObject = this;
    PaintTexture->m_SprayObjRenderer = Owner().Get<MeshRenderer>();
    // The fraction is cut off before multiplying: 1024.7 with a multiplier of 2 gives 2048.
    PaintTexture->m_TextureWidth = TextureSizeMultiplier * static_cast<int>(PaintTextureSize.x);
    PaintTexture->m_TextureHeight = TextureSizeMultiplier * static_cast<int>(PaintTextureSize.y);
    PaintTexture->brushScaler = BrushScaler;
    // Comes last, after the size, renderer and scale have been filled in.
    PaintTexture->Setup();
}

void PaintableObject::SetupUsePaintTextures() {
    for (const Ref<UsePaintTexture>& sharer : UsePaintTextureObjects) {
        if (sharer) sharer->Refresh();
    }
}

void PaintableObject::SetPaintAlpha(float value) {
    // Maps 0 to 1 onto -1 to 1: 0.5 gives 0 and 0.75 gives 0.5. Sharers receive the mapped value
    // and must not map it again.
    const float scalar = (value - 0.5f) * 2;
    WritePaintAlpha(Owner(), scalar);
    for (const Ref<UsePaintTexture>& sharer : UsePaintTextureObjects) {
        if (sharer) sharer->SetPaintAlpha(scalar);
    }
}

Routine PaintableObject::FadeInAsync(float time) {
    LogInfo("STARTING Fade in");
    co_await Fade(time, true);
    LogInfo("Fade In finished");
    co_await NextFrame();
}

Routine PaintableObject::FadeOutAsync(float time) {
    LogInfo("STARTING Fade out");
    co_await Fade(time, false);
    LogInfo("Fade Out finished");
    co_await NextFrame();
}

Routine PaintableObject::Fade(float time, bool in) {
    const Ref<PaintableObject> self = this;
    // The surface can vanish during any wait, so it is tested before each step. Fading out over 1
    // second with frames of 0.25 writes 1, 0.75, 0.5, 0.25 and 0.
    for (float elapsed = 0; self && (in ? elapsed < time : elapsed <= time);) {
        // A time of 0 would divide by zero, so it counts as finished.
        const float progress = time > 0 ? Clamp01(elapsed / time) : 1;
        SetPaintAlpha(in ? progress : 1 - progress);
        elapsed += DeltaTime();
        co_await NextFrame();
    }
}

}  // namespace cw
