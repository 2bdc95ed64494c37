/*
 * Follows a spray can from frame to frame while the trigger is held, and describes its cone to an
 * unwrapper material. OnStart puts a trigger box and up to two depth cameras at the nozzle, sized
 * from the spray angle and reach. OnUpdate then keeps this frame's pose and the one before, with
 * the number of dabs that fills the gap. WriteCone passes that state on, so what it writes is as
 * fresh as the last OnUpdate that found the trigger down.
 */
#include "paint/capture/painter.h"

#include "paint/can/spray_can_player_controller.h"
#include "platform/physics/collider.h"
#include "platform/render/camera.h"
#include "platform/render/mesh_renderer.h"
#include "platform/scene/type_info.h"
#include "player/input/controller.h"
#include "player/rig/player.h"

namespace cw {

// Names and vectors are matched by index, so both must keep the order position, forward, up,
// right. The position goes out with w = 0, just as the directions do.
void CanFrame::WriteTo(Material& unwrapper, const std::array<const char*, 4>& names) const {
    const std::array vectors{position, forward, up, right};
    for (size_t i = 0; i < names.size(); ++i) unwrapper.SetVector(names[i], Vec4(vectors[i], 0));
}

void CanFrame::WriteTo(Material& unwrapper) const {
    WriteTo(unwrapper, {"_CanPosition", "_CanForward", "_CanUp", "_CanRight"});
}

void Painter::Describe(TypeInfo<Painter>& type) {
    type.Field("CurrentBrush", &Painter::CurrentBrush)
        .Field("CurrentSprayAngle", &Painter::CurrentSprayAngle)
        .Field("CurrentColor", &Painter::CurrentColor)
        .Field("CurrentMetallic", &Painter::CurrentMetallic)
        .Field("SprayOrigin", &Painter::SprayOrigin)
        .Field("MaxSprayDistance", &Painter::MaxSprayDistance)
        .Field("RotationSpeed", &Painter::RotationSpeed)
        .Field("FillerOverlapPercent", &Painter::FillerOverlapPercent)
        .Field("paintTechMode", &Painter::paintTechMode)
        .Field("DepthCameraShader", &Painter::DepthCameraShader)
        .Field("DepthCameraRotation", &Painter::DepthCameraRotation)
        .Field("DepthTextureWidth", &Painter::DepthTextureWidth)
        .Field("DepthTextureHeight", &Painter::DepthTextureHeight)
        .Field("PostProcessLayerIndex", &Painter::PostProcessLayerIndex)
        .Field("PaintableLayerIndex", &Painter::PaintableLayerIndex)
        .Field("IgnorePaintLayerIndex", &Painter::IgnorePaintLayerIndex)
        .Field("DebugTextureName", &Painter::DebugTextureName)
        .Operation("Instance_ColorChanged", &Painter::Instance_ColorChanged);
}
REGISTER_COMPONENT(Painter);

void Painter::OnStart() {
    AddConeVolume();
    const LayerMask solid = LayerMask::All().Without(LayerMask::Of(IgnorePaintLayerIndex));
    const LayerMask meshes = LayerMask::Of(PaintableLayerIndex);
    if (paintTechMode == PaintTechMode::SingleCam) targetDepthTexture = AddDepthCamera("TargetDepthCamera", solid);
    // The target camera sees only the meshes, and the stencil camera sees `solid` without them.
    // With the default layers that is everything but 8, 10 and 12.
    if (paintTechMode == PaintTechMode::DualCam) {
        targetDepthTexture = AddDepthCamera("TargetDepthCamera", meshes);
        stencilDepthTexture =
            AddDepthCamera("StencilDepthCamera", solid.Without(meshes | LayerMask::Of(PostProcessLayerIndex)));
    }
    // OnUpdate divides by a spacing made from this angle, so it has to be set before the first
    // frame.
    SetShaderPaintAngle();
    ShowDepth();
}

Object& Painter::AddAtNozzle(std::string name) {
    Object& holder = World::Current().CreateObject(std::move(name), &Owner());
    holder.SetPosition(SprayOrigin->Position());
    holder.SetLocalRotation(Euler(DepthCameraRotation));
    return holder;
}

// The box encloses the cone and is as wide as its far end: 10 degrees and a reach of 1 give 2 *
// tan(5°) = 0.175. Near the nozzle a mesh can therefore touch the box while it is still outside
// the cone.
void Painter::AddConeVolume() {
    const float width = 2 * MaxSprayDistance * std::tan(glm::radians(CurrentSprayAngle / 2));
    BoxCollider& volume = AddAtNozzle("SprayCone").Add<BoxCollider>();
    volume.IsTrigger = true;
    volume.Center = Axis::Forward * (MaxSprayDistance / 2);
    volume.Size = {width, width, MaxSprayDistance};
}

// The view matches the cone, with the full angle as field of view and the reach as far plane.
// Texels with nothing in reach stay white.
Asset<RenderTexture> Painter::AddDepthCamera(std::string name, LayerMask sees) {
    Camera& camera = AddAtNozzle(std::move(name)).Add<Camera>();
    camera.Target = std::make_shared<RenderTexture>(DepthTextureWidth, DepthTextureHeight);
    camera.ReplacementShader = DepthCameraShader;
    camera.Background = CameraBackground::Color;
    camera.BackgroundColor = Color::White;
    camera.CullingMask = sees;
    camera.NearClip = 0.01f;
    camera.FarClip = MaxSprayDistance;
    camera.FieldOfView = CurrentSprayAngle;
    return camera.Target;
}

void Painter::ShowDepth() const {
    const Object* display = targetDepthTexture && !DebugTextureName.empty() ? FindNamed(DebugTextureName) : nullptr;
    if (!display) return;
    LogInfo("{:!<38}SETTING DEBUG TEXTURE 3", "");
    display->Require<MeshRenderer>().OwnMaterial().SetTexture("_MainTex", targetDepthTexture);
}

// Both values are for half the cone: 10 degrees give 0.0873 radians and a sine of 0.0872. A change
// of CurrentSprayAngle needs another call, and the box and cameras still keep the angle they were
// built with.
void Painter::SetShaderPaintAngle() {
    shaderHalfAngle = glm::radians(CurrentSprayAngle / 2);
    shaderPaintAngle = std::abs(std::sin(shaderHalfAngle));
    LogInfo("SPRAY ANGLES: {} {} {}", CurrentSprayAngle, shaderPaintAngle, shaderHalfAngle);
}

void Painter::OnUpdate() {
    const Ref<CWVR_Player> player = CWVR_Player::Instance();
    // Without a player the trigger counts as released. The poses and the dab count then keep their
    // old values, so IsPainting tells whether they are current.
    const bool wasPainting = std::exchange(isPainting, player && player->m_RightController->TriggerOneDown());
    if (!isPainting) return;

    // The spray runs along the object's y, so the object's up vector fills `forward` and its
    // forward vector fills `up`.
    m_lastCan = std::exchange(m_can, {SprayOrigin->Position(), Owner().Up(), Owner().Forward(), Owner().Right()});
    // A new press starts where the can is now. Otherwise the way from the end of the previous
    // press would count as a stroke.
    if (!wasPainting) m_lastCan = m_can;
    constexpr float DabMetres = 0.02f;
    // Measured one unit down the spray, so turning the can on the spot counts as movement too.
    const float swept = glm::distance(m_can.position + m_can.forward, m_lastCan.position + m_lastCan.forward);
    // With the defaults the spacing is 0.2 * tan(5°) * 0.02 = 0.00035, so a sweep of 0.01 takes 29
    // dabs. A can held still gets 0, and the first frame of a press gets 1.
    const float dabSpacing = FillerOverlapPercent * std::tan(shaderHalfAngle) * DabMetres;
    NumberOfFillers = wasPainting ? static_cast<int>(std::ceil(swept / dabSpacing)) : 1;
}

void Painter::WriteCone(Material& unwrapper) const {
    m_can.WriteTo(unwrapper);
    m_lastCan.WriteTo(unwrapper, {"_LastCanPosition", "_LastCanForward", "_LastCanUp", "_LastCanRight"});
    unwrapper.SetFloat("NumberOfFillers", NumberOfFillers);
    unwrapper.SetTexture("brushTexture", CurrentBrush);
    unwrapper.SetFloat("halfAngle", shaderHalfAngle);
    unwrapper.SetFloat("sprayAngle", shaderPaintAngle);
    unwrapper.SetFloat("maxDistance", MaxSprayDistance);
    unwrapper.SetTexture("targetDepthTexture", targetDepthTexture);
    unwrapper.SetTexture("stencilDepthTexture", stencilDepthTexture);
    // The flags go out as 1 or 0 and tell which depth textures were not made: both in NormalsOnly,
    // the stencil one in SingleCam.
    unwrapper.SetFloat("targetCamDisabled", paintTechMode == PaintTechMode::NormalsOnly);
    unwrapper.SetFloat("stencilCamDisabled", paintTechMode != PaintTechMode::DualCam);
    unwrapper.SetFloat("rotationSpeed", RotationSpeed);
}

REGISTER_COMPONENT(CanFollower);

// Without a controller the object stays at its last pose.
void CanFollower::OnUpdate() {
    if (const auto tool = SprayCanPlayerController::Instance()) Owner().SetWorldPose(tool->Owner().WorldPose());
}

}  // namespace cw
