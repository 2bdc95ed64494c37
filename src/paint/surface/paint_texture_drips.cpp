/*
 * Grows drips where spray lingers, moves them down the surface and dries the mask. BuildUpDrip
 * adds up paint until newDrip claims a free slot, and dripRunner then moves and stamps each
 * running drip. A stamp reports its region to Wetted, which widens the wet rectangle and restarts
 * the countdowns that DryWhenDue and DryTextures run down. Drying is thus limited to the part that
 * needs it.
 */
#include "paint/paint_manager.h"
#include "paint/surface/paint_texture.h"
#include "paint/surface/paint_window.h"
#include "platform/render/graphics.h"

namespace cw {
namespace {

constexpr int DripPass = 0;
constexpr int DryingPass = 3;
constexpr float WetnessKeptPerStep = 0.96f;

// An empty rectangle is passed over, as its origin would stretch the result. {10, 10, 20, 20} and
// {50, 0, 10, 10} give {10, 0, 50, 30}.
TexelRect Spanning(TexelRect a, TexelRect b) {
    if (a.IsEmpty()) return b;
    if (b.IsEmpty()) return a;
    const IVec2 low = glm::min(IVec2(a.x, a.y), IVec2(b.x, b.y));
    const IVec2 high = glm::max(IVec2(a.x + a.width, a.y + a.height), IVec2(b.x + b.width, b.y + b.height));
    return {low.x, low.y, high.x - low.x, high.y - low.y};
}

}  // namespace

void PaintTexture::UpdatePaintDripsEnabled() {
    // A missing preference leaves the setting as it is, and a stored value other than "true" turns
    // drips off.
    if (Prefs().Has("PaintDripsEnabled")) m_dripsEnabled = Prefs().GetString("PaintDripsEnabled") == "true";
}

void PaintTexture::BuildUpDrip(const SprayLayer& layer, const BrushStroke& brush, const PaintCapSettings& cap) {
    const Vec2 texel = brush.TexCoord * Vec2(Size());
    // LastUV must still be that of the previous brush here, or the distance would be 0. Moving too
    // far between two brushes loses what had built up.
    if (!m_dripsEnabled || glm::distance(texel, layer.LastUV) >= cap.dripAccumulationDistance) {
        dripAccumulator = 0;
        return;
    }
    // Pressure 0.8 at a quarter of the cap's reach gives 0.8 * 0.75 = 0.6.
    const float rate = brush.Color.w * (1 - brush.Distance / cap.MaxDistance);
    dripAccumulator += rate;
    if (dripAccumulator <= cap.dripTrigger) return;
    dripAccumulator = cap.dripAccumulatorReset;
    newDrip(IVec2(glm::floor(texel)), brush.Color, brush.Metallic, rate);
}

void PaintTexture::newDrip(IVec2 texel, Vec3 color, float metallic, float accumulationRate) {
    if (m_stencilEnabled) return LogInfo("Skipping drips due to stencil being on");
    const auto drip = std::ranges::find_if(dripDrops, &DripDrop::isAvailable);
    // With all slots running, the new drip is dropped and the running ones go on.
    if (drip == dripDrops.end()) return;
    // A rate of 0.6 leaves a factor of 0.4, hence 40 to 120 steps. The lower limit of 0.3 keeps a
    // run to at least 30.
    const float steps = std::clamp(1 - accumulationRate, 0.3f, 1.0f) * Chance().Range(100.0f, 300.0f);
    drip->begin(texel, color, metallic, static_cast<int>(std::nearbyint(steps)), 1, m_manager->MaxDripDiameter / 8);
}

void PaintTexture::dripRunner() {
    for (DripDrop& drip : dripDrops) {
        if (drip.isDripping() && drip.run()) StampDrip(drip);
    }
}

void PaintTexture::StampDrip(const DripDrop& drip) {
    const PaintManager& manager = *m_manager;
    Material& material = *manager.DripMaterial;
    // The cast keeps the fraction: a radius of 8 in a diameter of 64 is 0.125, where whole numbers
    // would give 0.
    material.SetFloat("_Radius", static_cast<float>(drip.radius) / manager.MaxDripDiameter);
    material.SetFloat("_Metallic", drip.m);
    material.SetColor("_Color", {drip.r, drip.g, drip.b, 1});
    material.SetVector("_Steps", Vec4(drip.counter, drip.duration, 0, 0));

    const PaintWindow window({drip.x, drip.y}, manager.MaxDripDiameter, Size());
    if (window.IsEmpty()) return;
    // The pass writes both paint and mask, so it reads them from these copies.
    window.Fetch(*GetPaintRT(), *manager.DripInterTexture);
    window.Fetch(*GetMaskRT(), *manager.DripMaskTexture);
    material.SetVector("_WindowOrigin", Vec4(Vec2(window.Origin()), 0, 0));
    window.Repaint(*manager.DripInterTexture, material, DripPass, m_paintTextures->PaintAndMask());
    Wetted(window.OnSurface());
}

void PaintTexture::DryWhenDue() {
    if (dryingCounter < 1) return;
    skipTimer += DeltaTime();
    if (skipTimer < skipTime) return;
    // Time beyond the interval is dropped, so a slow frame causes one step and not several. The
    // 200 steps take at least 16 seconds.
    skipTimer = 0;
    DryTextures();
    --dryingCounter;
}

void PaintTexture::DryTextures() {
    if (m_wet.IsEmpty()) return;
    blitMaterialTexture->SetFloat("_dryRun", WetnessKeptPerStep);
    blitMaterialTexture->SetVector("_MaskVector", m_MaskVector2);
    const TexelRect whole = TexelRect::Whole(Size());
    // Over most of the surface a pass over all of it is cheaper than a pass and a copy over the part.
    if (2 * int64_t{m_wet.width} * m_wet.height > int64_t{whole.width} * whole.height) {
        RedrawRole(PaintTextureTypes::Mask, *blitMaterialTexture, DryingPass);
    } else {
        Graphics& graphics = Service<Graphics>();
        Texture& scratch = *m_paintTextures.value()[PaintTextureTypes::Intermediate];
        graphics.Discard(scratch);
        graphics.Blit(GetMaskRT().get(), scratch, *blitMaterialTexture, DryingPass, m_wet);
        // Copying back leaves the mask's role where it was, so no material needs a new texture.
        graphics.Copy(scratch, m_wet, *GetMaskRT(), {m_wet.x, m_wet.y});
        graphics.Discard(scratch);
    }
    // As many steps take the wettest texel all the way to nothing.
    if (--m_wetSteps <= 0) m_wet = {};
}

void PaintTexture::Wetted(TexelRect region) {
    m_wet = Spanning(m_wet, region);
    // The new paint needs the full number of steps, so older wet parts in the rectangle are dried
    // for longer too.
    m_wetSteps = DryingFrames;
    KeepDrying();
}

void PaintTexture::KeepDrying() {
    dryingCounter = DryingFrames;
}

}  // namespace cw
