/*
 * Sprays paint onto one object by rendering it unwrapped and blending that capture into a paint
 * texture and a mask. OnUpdate poses the can in the unwrapper and renders by hand; the camera's
 * OnRendered then starts Calibrate for the first capture after a clear and Composite for later
 * ones. Both wait a frame before they use the capture. Once calibrated is set, the mask dries a
 * little in each update, and finalMaterial shows paint and mask from the same two textures
 * throughout.
 */
#include "paint/capture/capture_chaser.h"

#include "paint/capture/painter.h"
#include "paint/menus/color_ui_picker.h"
#include "paint/menus/paint_menu.h"
#include "platform/render/camera.h"
#include "platform/render/mesh_renderer.h"
#include "platform/scene/type_info.h"
#include "player/input/controller.h"
#include "player/rig/player.h"
#include "player/shared/helpers.h"

namespace cw {

void CaptureChaser::Describe(TypeInfo<CaptureChaser>& type) {
    type.Field("TargetObject", &CaptureChaser::TargetObject)
        .Field("Can", &CaptureChaser::Can)
        .Field("DepthCamera", &CaptureChaser::DepthCamera)
        .Field("blitMaterial", &CaptureChaser::blitMaterial)
        .Field("dryMaterial", &CaptureChaser::dryMaterial)
        .Field("calibrationMaterial", &CaptureChaser::calibrationMaterial)
        .Field("finalMaterial", &CaptureChaser::finalMaterial)
        .Field("baseTexture", &CaptureChaser::baseTexture)
        .Field("brushTextures", &CaptureChaser::brushTextures)
        .Field("paintColors", &CaptureChaser::paintColors)
        .Field("currentBrushIndex", &CaptureChaser::currentBrushIndex)
        .Field("currentPaintColor", &CaptureChaser::currentPaintColor)
        .Field("isMetallic", &CaptureChaser::isMetallic)
        .Operation("clearPaint", &CaptureChaser::clearPaint)
        .Operation("toggleMetallic", &CaptureChaser::toggleMetallic);
}
REGISTER_COMPONENT(CaptureChaser);

void CaptureChaser::OnStart() {
    Run(FollowColorPicker());
    unwrapCamera = Owner().Require<Camera>();
    // The camera renders when OnUpdate asks for it, not by itself each frame.
    unwrapCamera->SetEnabled(false);
    // The flag is read when a render ends, not here, so one handler serves both kinds of capture.
    unwrapCamera->OnRendered.Add(this, [this] { Run(calibrated ? Composite() : Calibrate()); });
    SourceTexture = unwrapCamera->Target;
    // All as large as the capture, which lets Redraw copy whole textures between them.
    for (Asset<RenderTexture>* texture : {&DestinationTexture, &DestinationTexture2, &IntermediateTexture}) {
        *texture = std::make_shared<RenderTexture>(SourceTexture->Width(), SourceTexture->Height());
    }
    clearPaint();

    // Both positions are handed over just once, so the camera and the target have to stay where
    // they are.
    Unwrapper().SetVector("_CapturePos", Vec4(Owner().Position(), 0));
    Unwrapper().SetVector("_TargetPos", Vec4(TargetObject->Position(), 0));
    Unwrapper().SetTexture("depthTexture", DepthCamera->Target);
    finalMaterial->SetTexture("baseTexture", baseTexture);
    finalMaterial->SetTexture("_PaintTex", DestinationTexture);
    finalMaterial->SetTexture("_PaintMask", DestinationTexture2);
    setBrush();
    setPaint(paintColors.at(currentPaintColor));
    toggleMetallic(isMetallic);
}

// In the first level of a run the rig may arrive later.
Routine CaptureChaser::FollowColorPicker() {
    co_await Until([] { return !!PaintMenu::Instance(); });
    // A picked colour goes to the blit material alone; currentPaintColor stays, so the next key
    // step goes on from the last list entry.
    PaintMenu::Instance()->m_colorUIPicker->ColorChanged.Add(this, &CaptureChaser::setPaint);
}

Material& CaptureChaser::Unwrapper() const {
    return TargetObject->Require<MeshRenderer>().OwnMaterial();
}

void CaptureChaser::clearPaint() {
    Service<Graphics>().Clear(*DestinationTexture);
    Service<Graphics>().Clear(*DestinationTexture2);
    // The mask's seams went with it.
    calibrated = false;
    // Makes the next capture a calibration, which OnUpdate renders even with no spray input.
    Unwrapper().SetFloat("calibrate", 1);
}

void CaptureChaser::setBrush() {
    Unwrapper().SetTexture("brushTexture", brushTextures.at(currentBrushIndex));
}

void CaptureChaser::setPaint(Color color) {
    blitMaterial->SetColor("PaintColor", color);
}

void CaptureChaser::switchColor(bool next) {
    // Of three colours, a step on from 2 leads to 0.
    currentPaintColor = Helpers::Wrap(currentPaintColor + (next ? 1 : -1), std::ssize(paintColors));
    setPaint(paintColors.at(currentPaintColor));
}

void CaptureChaser::switchBrush(bool next) {
    currentBrushIndex = Helpers::Wrap(currentBrushIndex + (next ? 1 : -1), std::ssize(brushTextures));
    setBrush();
}

void CaptureChaser::toggleMetallic(bool metallicOn) {
    isMetallic = metallicOn;
    blitMaterial->SetFloat("Metalic", isMetallic);
}

void CaptureChaser::SetCanPosition() {
    const CanFrame can{Can->Position(), Can->Forward(), Can->Up(), Can->Right()};
    can.WriteTo(Unwrapper());
    // The unwrapper takes two can frames; here both are the same.
    can.WriteTo(Unwrapper(), {"_CanPosition2", "_CanForward2", "_CanUp2", "_CanRight2"});
}

void CaptureChaser::ReadKeys() {
    const auto pressed = [](Key key) { return Service<Headset>().Keyboard(key).pressed; };
    if (pressed(Key::Equals)) switchColor(true);
    if (pressed(Key::Minus)) switchColor(false);
    if (pressed(Key::M)) toggleMetallic(!isMetallic);
    if (pressed(Key::LeftBracket)) switchBrush(false);
    if (pressed(Key::RightBracket)) switchBrush(true);
    if (pressed(Key::C)) clearPaint();
}

void CaptureChaser::OnUpdate() {
    const Ref<CWVR_Player> player = CWVR_Player::Instance();
    if (!player) return;
    ReadKeys();
    const Headset& headset = Service<Headset>();
    const CWVR_Controller_Base& controller = *player->m_RightController;
    if (headset.Keyboard(Key::Space).down || headset.Keyboard(Key::MouseLeft).down || !calibrated ||
        controller.TriggerOneDown()) {
        blitMaterial->SetFloat("Pressure", controller.TriggerOneValue());
        SetCanPosition();
        unwrapCamera->Render();
    }
    // Source and destination are the same texture here, which works because Redraw goes through
    // the intermediate one.
    if (calibrated) Redraw(*DestinationTexture2, *DestinationTexture2, *dryMaterial, 0);
}

Routine CaptureChaser::Calibrate() {
    LogInfo("PERFORMING CALIBRATION");
    // Set before the wait, so that the next update doesn't ask for a second calibration.
    calibrated = true;
    Unwrapper().SetFloat("calibrate", 0);
    co_await NextFrame();
    Service<Graphics>().Blit(SourceTexture.get(), *DestinationTexture2, *calibrationMaterial);
}

Routine CaptureChaser::Composite() {
    co_await NextFrame();
    blitMaterial->SetTexture("SourceTex", SourceTexture);
    blitMaterial->SetTexture("DestTex", DestinationTexture);
    blitMaterial->SetTexture("SeamTex", DestinationTexture2);
    // The paint is written back before the mask pass runs, so that pass has the new paint bound as
    // DestTex.
    Redraw(*DestinationTexture, *SourceTexture, *blitMaterial, 0);
    Redraw(*DestinationTexture2, *SourceTexture, *blitMaterial, 1);
}

void CaptureChaser::Redraw(Texture& destination, const Texture& source, const Material& material, int pass) {
    Graphics& graphics = Service<Graphics>();
    graphics.Blit(&source, *IntermediateTexture, material, pass);
    // Copied back rather than swapped, so the textures that finalMaterial was given in OnStart
    // stay the current ones.
    graphics.Copy(*IntermediateTexture, TexelRect::Whole(destination.Size()), destination, {0, 0});
}

}  // namespace cw
