/*
 * Shows a stencil on the surface, presses it into the paint or the mask, and makes the brush
 * respect it. The preview, enable, invert and border settings live in members, and the setters
 * store a new value before copying it into the materials that use it. Display and stamper
 * materials get the placement together with the style, while the manager's brush material gets
 * only the enable flag and the style.
 */
#include "paint/paint_manager.h"
#include "paint/surface/paint_texture.h"
#include "platform/render/graphics.h"

namespace cw {
namespace {

constexpr int StampPass = 0;
constexpr int ShieldPass = 2;

}  // namespace

// The flag is stored first because ShowStencilOnSurfaces reads it. The placement is written even
// when the preview is switched off.
void PaintTexture::SetupStencilPreview(bool previewOn, Asset<Texture> stencil, Vec2 position, float angle, Vec2 scale) {
    m_stencilPreviewOn = previewOn;
    ForEachDisplayMaterial([&](Material& material) { PlaceStencil(material, stencil, position, angle, scale); });
    ShowStencilOnSurfaces();
}

// The software renderer pays for the stencil's code in every pixel of the surface, whether a stencil shows or not.
void PaintTexture::ShowStencilOnSurfaces() {
    const Asset<Shader> plain = *LoadAsset<Shader>("paint/surface");
    const Asset<Shader> stenciled = *LoadAsset<Shader>("paint/stencil_surface");
    // Either reason is enough: with the preview off and the stencil enabled, the stencil shader
    // stays on.
    const bool shown = m_stencilPreviewOn || m_stencilEnabled;
    ForEachDisplayMaterial([&](Material& material) {
        material.SetFloat("_StencilPreviewOn", m_stencilPreviewOn);
        material.SetFloat("_StencilOn", m_stencilEnabled);
        // A material with some other shader keeps it and only receives the two switches.
        if (material.GetShader() == plain || material.GetShader() == stenciled) {
            material.SetShader(shown ? stenciled : plain);
        }
    });
}

// The stamper material is prepared in full before the redraw reads it. Without a stencil neither
// the paint nor the flags change.
void PaintTexture::StampStencilDown(Asset<Texture> stencil, Vec2 position, float angle, Vec2 scale,
                                    Material& stamperMaterial) {
    if (!stencil) return;
    PlaceStencil(stamperMaterial, stencil, position, angle, scale);
    LogInfo("Stamp Paint");
    RedrawRole(PaintTextureTypes::Paint, stamperMaterial, StampPass);
    m_isDirty = true;
    m_wasJustCleaned = false;
}

// Goes the same way as StampStencilDown, but redraws the mask through the shield pass and leaves
// the paint alone.
void PaintTexture::ApplyStencilToBlueChannel(Asset<Texture> stencil, Vec2 position, float angle, Vec2 scale,
                                             Material& stamperMaterial) {
    if (!stencil) return;
    PlaceStencil(stamperMaterial, stencil, position, angle, scale);
    LogInfo("Apply Stencil to Mask Blue");
    RedrawRole(PaintTextureTypes::Mask, stamperMaterial, ShieldPass);
}

void PaintTexture::EnableStencil(bool enable) {
    m_stencilEnabled = enable;
    UpdateBrushStencil();
    ShowStencilOnSurfaces();
}

// Reaches the brush at once; display materials take the new style when a stencil is next placed on
// them.
void PaintTexture::EnableStencilInvert(bool enable) {
    m_stencilInvert = enable;
    UpdateBrushStencil();
}

void PaintTexture::SetStencilBorderPercent(float percent) {
    // Half the given value is kept, and it is limited only when written: 0.4 becomes 0.2, while 3
    // is stored as 1.5 and reaches the material as 1.
    m_stencilBorder = percent * 0.5f;
    UpdateBrushStencil();
}

void PaintTexture::PlaceStencil(Material& material, const Asset<Texture>& stencil, Vec2 position, float angle,
                                Vec2 scale) const {
    material.SetFloat("_StencilPositionX", position.x);
    material.SetFloat("_StencilPositionY", position.y);
    material.SetFloat("_StencilRotation", angle);
    material.SetFloat("_StencilScaleX", scale.x);
    material.SetFloat("_StencilScaleY", scale.y);
    material.SetTexture("_StencilTex", stencil);
    WriteStencilStyle(material);
}

void PaintTexture::WriteStencilStyle(Material& material) const {
    material.SetFloat("_StencilInvert", m_stencilInvert);
    material.SetFloat("_StencilBorderPercent", Clamp01(m_stencilBorder));
}

// Without a manager the settings simply stay in the members, and the next call that finds one
// writes them all.
void PaintTexture::UpdateBrushStencil() const {
    if (!m_manager) return;
    m_manager->PaintBrushNewDefault->SetFloat("_EnableStencil", m_stencilEnabled);
    WriteStencilStyle(*m_manager->PaintBrushNewDefault);
}

}  // namespace cw
