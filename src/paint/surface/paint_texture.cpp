/*
 * Ties the paint surface to its manager, owns the set of textures behind it and runs its work for
 * each frame. A change to a whole layer is drawn into the intermediate texture, which then takes
 * over the layer's role, and the materials are handed the new textures. Setup has to come before
 * drawing; CleanUp drops the textures, after which the frame work, clearing and redrawing do
 * nothing to them.
 */
#include "paint/surface/paint_texture.h"

#include "paint/paint_manager.h"
#include "paint/surface/paintable_object.h"
#include "platform/render/graphics.h"
#include "platform/render/mesh_renderer.h"
#include "platform/scene/type_info.h"

namespace cw {

void PaintTexture::Describe(TypeInfo<PaintTexture>& type) {
    type.Operation("ToggleStencil", &PaintTexture::ToggleStencil)
        .Operation("ToggleStencilInvert", &PaintTexture::ToggleStencilInvert)
        .Operation("SetStencilBorderPercent", &PaintTexture::SetStencilBorderPercent);
}
REGISTER_COMPONENT(PaintTexture);

void PaintTexture::OnWake() {
    LogInfo("SETTING UP THE REALLY IMPORTANT REFERENCE TO THE PAINT TEXTURE{:!<60}", "");
    JoinManager();
}

// In the first level of a run the rig, and the manager with it, may arrive after the surface.
Routine PaintTexture::JoinManagerOnceThere() {
    paintTextureID = 0;
    co_await Until([] { return !!PaintManager::Instance(); });
    JoinManager();
    UpdatePaintDripsEnabled();
}

void PaintTexture::JoinManager() {
    m_manager = PaintManager::Instance();
    if (!m_manager) return;
    m_manager->PaintTexture = this;
    UpdateBrushStencil();
}

void PaintTexture::Setup() {
    blitMaterialTexture = Material::WithShader("Hidden/PaintSetup_PaintTexture");
    blitMaterialTexture->SetFloat("_SizeX", m_TextureWidth);
    blitMaterialTexture->SetFloat("_SizeY", m_TextureHeight);
    // The material and the textures must both exist before the state is applied, which writes to
    // the one and reads the other.
    m_paintTextures.emplace(Size());
    applyCurrentTextureState();
    ClearTexture();
}

void PaintTexture::CleanUp() {
    // Strokes on this wall have no place on the next one, nor in its room.
    if (m_manager) m_manager->NetworkBrushPoolCount = 0;
    // The queues hold slots of a pool that all painters share, so they are emptied before the
    // layers that list them go.
    for (SprayLayer& layer : SprayLayers) EmptyQueue(layer);
    SprayLayers.clear();
    // These two are static and would otherwise keep their memory after the surface has gone.
    tempPaintTexture = {};
    tempMaskTexture = {};
    blitMaterialTexture.reset();
    m_paintTextures.reset();
}

void PaintTexture::ClearTexture(bool /*fromNetwork*/) {
    if (m_paintTextures) m_paintTextures->Clear();
    // A cleared mask has nothing left to dry, so drying steps still due return at once.
    m_wet = {};
    m_wasJustCleaned = true;
    m_isDirty = false;
    LogInfo("{}", m_SprayObjRenderer ? "PaintTexture - Clear paint surface successful"
                                     : "Attempting to clear texture when no spray surface is setup");
}

void PaintTexture::AfterEffectsRunner() {
    if (!m_paintTextures || !m_manager) return;
    Graphics& graphics = Service<Graphics>();
    // Compared at the end, so that a frame in which nothing was drawn is spared the flush.
    const int64_t drawn = graphics.Counts().drawCalls;
    SendNetworkBrushesWhenDue();
    const auto hasWork = [](const SprayLayer& layer) { return layer.NeedsUpdating || layer.numberOfBrushes > 0; };
    if (std::ranges::any_of(SprayLayers, hasWork)) NewPaintJunk();
    DryWhenDue();
    dripRunner();
    // The view waits for these passes where it shows the paint; handed over now, they are drawn while the rest of the
    // frame is made ready.
    if (graphics.Counts().drawCalls != drawn) graphics.Flush();
}

void PaintTexture::RedrawRole(PaintTextureTypes role, const Material& material, int pass) {
    if (!m_paintTextures) return;
    const TextureRoles& textures = *m_paintTextures;
    Graphics& graphics = Service<Graphics>();
    graphics.Discard(*textures[PaintTextureTypes::Intermediate]);
    // A pass cannot read the texture it draws to, so the old picture is read from its role and the
    // new one goes to the intermediate texture. Its former contents are discarded first, as the
    // pass covers them.
    graphics.Blit(textures[role].get(), *textures[PaintTextureTypes::Intermediate], material, pass);
    changeTexture(role);
}

void PaintTexture::changeTexture(PaintTextureTypes role) {
    m_paintTextures.value().Rotate(role);
    // The materials hold the textures themselves, not their roles, and would go on showing the
    // former one without this.
    applyCurrentTextureState();
}

void PaintTexture::applyCurrentTextureState() {
    blitMaterialTexture->SetTexture("_OldPaint", GetPaintRT());
    blitMaterialTexture->SetTexture("_OldMask", GetMaskRT());
    ForEachDisplayMaterial([this](Material& material) {
        material.SetTexture(PaintTextureName, GetPaintRT());
        material.SetTexture(PaintMaskName, GetMaskRT());
    });
}

void PaintTexture::ForEachDisplayMaterial(const std::function<void(Material&)>& visit) {
    // Without a renderer of its own the surface visits no sharers either. Materials used by
    // several surfaces are visited more than once, so `visit` must bear repeating.
    if (!m_SprayObjRenderer) return;
    for (const Asset<Material>& material : m_SprayObjRenderer->SharedMaterials()) visit(*material);
    if (!PaintableObject) return;
    for (const Ref<UsePaintTexture>& sharer : PaintableObject->UsePaintTextureObjects) {
        if (!sharer) continue;
        for (const Asset<Material>& material : sharer->Materials()) visit(*material);
    }
}

}  // namespace cw
