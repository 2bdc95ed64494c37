/*
 * Sets up the scratch textures and materials for stamping, lends out brush slots and changes caps.
 * Waking checks the caps and loads the palette, and starting relies on both. Stepping and direct
 * choice of a cap meet in SetPaintCap, which tells the listeners and the paint menu.
 */
#include "paint/paint_manager.h"

#include "paint/menus/paint_menu.h"
#include "paint/surface/paint_texture.h"
#include "platform/render/material.h"
#include "platform/scene/type_info.h"
#include "player/feedback/audio_helper.h"
#include "player/shared/helpers.h"

namespace cw {

void PaintManager::Describe(TypeInfo<PaintManager>& type) {
    type.Field("smallTextureSize", &PaintManager::smallTextureSize)
        .Field("MaxDripDiameter", &PaintManager::MaxDripDiameter)
        .Field("PaintBrushNewDefault", &PaintManager::PaintBrushNewDefault)
        .Field("DripMaterial", &PaintManager::DripMaterial)
        .Field("PaintGroups", &PaintManager::PaintGroups)
        .Field("DefaultAuthor", &PaintManager::DefaultAuthor)
        .Field("Caps", &PaintManager::Caps)
        .Operation("SceneChangedEvent", &PaintManager::SceneChangedEvent);
}
REGISTER_COMPONENT(PaintManager);

void PaintManager::OnWake() {
    // Wrapping the cap index and reading the current cap both need at least one.
    if (Caps.empty()) throw std::runtime_error("the paint manager has no caps");
    LoadPaintGroups();
}

void PaintManager::OnStart() {
    const auto brushWindow = [this] { return std::make_shared<RenderTexture>(smallTextureSize, smallTextureSize); };
    InterTexture = brushWindow();
    StenTexture = brushWindow();
    const auto dripWindow = [this] { return std::make_shared<RenderTexture>(MaxDripDiameter, MaxDripDiameter); };
    DripInterTexture = dripWindow();
    DripMaskTexture = dripWindow();
    // The materials are copied before textures are set on them, so the shared assets stay
    // unchanged.
    PaintBrushNewDefault = std::make_shared<Material>(*PaintBrushNewDefault);
    PaintBrushNewDefault->SetTexture("_StencilTex", StenTexture);
    DripMaterial = std::make_shared<Material>(*DripMaterial);
    DripMaterial->SetTexture("_UnderMask", DripMaskTexture);
    OnColorChanged.Raise(GetCurrentColor());
    // Comes last because the caps must be given the copy, with its stencil texture already set.
    for (const Ref<cw::PaintCapSettings>& cap : Caps) cap->Init(PaintBrushNewDefault, smallTextureSize);
}

// After every update, so that each can's brush of this frame is stamped before the next one replaces it.
void PaintManager::OnLateUpdate() {
    if (PaintTexture) PaintTexture->AfterEffectsRunner();
}

void PaintManager::OnDestroy() {
    LogInfo("Paintmanager discarding render texture contents");
    DestroyAllTextures();
}

void PaintManager::SceneChangedEvent() {
    LogInfo("PaintManager : SCENE CHANGED");
    DestroyAllTextures();
    // Frees slots that the old level's strokes never returned. A slot number taken before this is
    // void afterwards.
    ResetBrushPool();
}

void PaintManager::DestroyAllTextures() const {
    LogInfo("DESTROY ALL TEXTURES!!!!");
}

int PaintManager::GetBrushStroke() {
    // With slots 0 and 2 in use this gives 1. The stroke in it still holds its last user's values.
    const auto free = std::ranges::find(BrushPool, false, &BrushStrokeHolder::inUse);
    if (free == BrushPool.end()) return NoSlot;
    free->inUse = true;
    return static_cast<int>(free - BrushPool.begin());
}

void PaintManager::ReturnBrushStroke(int slot) {
    // NoSlot may be handed back too, so a caller that got no slot needs no check.
    if (slot >= 0 && slot < BrushPoolSize) BrushPool[slot].inUse = false;
}

void PaintManager::ResetBrushPool() {
    for (BrushStrokeHolder& holder : BrushPool) holder.inUse = false;
}

void PaintManager::StepCap(int step) {
    // With six caps, a step on from 5 gives 0 and a step back from 0 gives 5.
    SetPaintCap(Helpers::Wrap(m_capIndex + step, std::ssize(Caps)));
    AudioHelper::Play("ButtonClick");
}

void PaintManager::SetPaintCap(int index) {
    if (!HasCap(index)) return;
    // Set before the event, so listeners that ask for the current cap get the new one.
    m_capIndex = index;
    OnPaintCapChanged.Raise(Caps[index]);
    if (const Ref<PaintMenu> menu = PaintMenu::Instance()) menu->SetCapIndex(index);
}

}  // namespace cw
