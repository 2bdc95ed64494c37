/*
 * Makes a wall paintable through a pair of components: the original shows the wall and collects
 * painters, and a child copy owns the unwrapped mesh, the capture camera and the paint textures.
 * On update the original passes painters at work to the copy's ProcessPaint, which renders a
 * capture; OnRendered then runs Calibrate or Composite, which wait a frame and draw into the
 * textures. The copy's own update asks for a calibration while there is none and lets the mask
 * dry. After each redraw ShowTextures binds the current textures to the original's material.
 */
#include "paint/capture/paintable.h"

#include "paint/capture/painter.h"
#include "platform/render/camera.h"
#include "platform/render/mesh_renderer.h"
#include "platform/scene/type_info.h"

namespace cw {
namespace {

// Tells the two halves apart, so an object in a scene mustn't have a name that ends like this: it
// would start as a copy without an original.
constexpr std::string_view CopySuffix = "(Clone)";

/// Never culled, because its shader draws the mesh somewhere else than where it is.
class UnwrappedRenderer : public MeshRenderer {
public:
    Bounds WorldBounds() override { return {}; }
};

// The painter is looked for one level above the cone; a collider with none there gives null.
Painter* PainterOf(const Collider& cone) {
    const Object* can = cone.Owner().Parent();
    return can ? can->Get<Painter>() : nullptr;
}

void Display(const Object* quad, const Asset<RenderTexture>& texture) {
    if (quad) quad->Require<MeshRenderer>().OwnMaterial().SetTexture("_MainTex", texture);
}

}  // namespace

void Paintable::Describe(TypeInfo<Paintable>& type) {
    type.Field("PostProcessingLayerIndex", &Paintable::PostProcessingLayerIndex)
        .Field("PaintableLayerIndex", &Paintable::PaintableLayerIndex)
        .Field("UnwrapperShader", &Paintable::UnwrapperShader)
        .Field("TextureWidth", &Paintable::TextureWidth)
        .Field("TextureHeight", &Paintable::TextureHeight)
        .Field("BaseWallTexture", &Paintable::BaseWallTexture)
        .Field("CalibrationMaterial", &Paintable::CalibrationMaterial)
        .Field("PaintCompositerMaterial", &Paintable::PaintCompositerMaterial)
        .Field("PaintDryMaterial", &Paintable::PaintDryMaterial)
        .Field("debugTexture1", &Paintable::debugTexture1)
        .Field("debugTexture2", &Paintable::debugTexture2)
        .Field("PaintDryRate", &Paintable::PaintDryRate)
        .Field("PaintDryFloor", &Paintable::PaintDryFloor)
        .Field("paintSkip", &Paintable::paintSkip)
        .Operation("clearPaint", &Paintable::clearPaint);
}
REGISTER_COMPONENT(Paintable);

void Paintable::OnStart() {
    isOriginal = !Owner().Name().ends_with(CopySuffix);
    isOriginal ? BecomeOriginal() : BecomeCopy();
}

void Paintable::BecomeOriginal() {
    Owner().Require<MeshRenderer>().OwnMaterial().SetTexture("_MainTex", BaseWallTexture);
    MakeCopy();
    for (Collider* collider : Owner().GetAll<Collider>()) collider->IsTrigger = true;
    Owner().SetLayer(PaintableLayerIndex);
}

void Paintable::MakeCopy() {
    Object& copy = World::Current().CreateObject(Owner().Name() + std::string(CopySuffix), &Owner());
    theOtherGuy = copy.Add<Paintable>();
    // Assigns the settings part alone, so the copy doesn't take over links or state. This and the
    // back link have to be in place before the copy's OnStart reads them.
    static_cast<PaintableSettings&>(*theOtherGuy) = *this;
    theOtherGuy->theOtherGuy = this;
}

void Paintable::BecomeCopy() {
    Owner().SetLayer(PostProcessingLayerIndex);
    UnwrapperMaterialInstance = std::make_shared<Material>(UnwrapperShader);
    UnwrappedRenderer& renderer = Owner().Add<UnwrappedRenderer>();
    renderer.SetMesh(theOtherGuy->Owner().Require<MeshRenderer>().GetMesh());
    renderer.SetMaterial(UnwrapperMaterialInstance);
    renderer.CastShadows = false;

    FlatCaptureTexture = std::make_shared<RenderTexture>(TextureWidth, TextureHeight);
    m_textures.emplace(IVec2(TextureWidth, TextureHeight));
    AddCaptureCamera();
    if (debugTexture2) LogInfo("{:!<38}SETTING DEBUG TEXTURE 1", "");
    if (debugTexture1) LogInfo("{:!<38}SETTING DEBUG TEXTURE 2", "");
    Display(debugTexture1, FlatCaptureTexture);
    ShowTextures();
    UnwrapperMaterialInstance->SetFloat("maxDistance", 1);
    AskForCalibration();
}

void Paintable::AddCaptureCamera() {
    Camera& camera = *(CaptureCamera = Owner().Add<Camera>());
    camera.SetEnabled(false);
    camera.Orthographic = true;
    camera.OrthographicSize = 1;
    // Together with the far plane this leaves a slab 0.02 deep, centred 0.5 in front of the
    // camera.
    camera.NearClip = 0.49f;
    camera.FarClip = 0.51f;
    camera.Background = CameraBackground::Color;
    camera.BackgroundColor = {0, 1, 0, 1};
    camera.CullingMask = LayerMask::Of(PostProcessingLayerIndex);
    camera.Target = FlatCaptureTexture;
    camera.OnRendered.Add(this, [this] { Run(calibrated ? Composite() : Calibrate()); });
}

void Paintable::OnTriggerEnter(Collider& other) {
    Painter* painter = PainterOf(other);
    // One entry for each painter, or it would be processed twice in an update.
    if (painter && std::ranges::find(Painters, painter, &Ref<Painter>::Get) == Painters.end()) {
        Painters.push_back(painter);
    }
}

void Paintable::OnTriggerExit(Collider& other) {
    // A collider without a painter gives null here, which removes only references that are dead
    // already.
    std::erase_if(Painters, [left = PainterOf(other)](const Painter* painter) { return !painter || painter == left; });
}

void Paintable::OnUpdate() {
    if (isOriginal) {
        for (const Ref<Painter>& painter : Painters) {
            // Spraying before calibration is dropped, not stored.
            if (painter && painter->IsPainting() && theOtherGuy->calibrated) theOtherGuy->ProcessPaint(*painter);
        }
        return;
    }
    if (!calibrated) {
        LogInfo("2");
        SetTargetProperties();
        CaptureCamera->Render();
    }
    if (PaintDryCounter > PaintDryFloor) WatchPaintDry();
}

void Paintable::ProcessPaint(const Painter& painter) {
    // Starts the drying anew: WatchPaintDry runs until this has fallen to PaintDryFloor.
    PaintDryCounter = 1;
    SetCanProperties(painter);
    SetTargetProperties();
    CaptureCamera->Render();
}

void Paintable::SetCanProperties(const Painter& painter) {
    painter.WriteCone(*UnwrapperMaterialInstance);
    PaintCompositerMaterial->SetColor("PaintColor", painter.CurrentColor);
    PaintCompositerMaterial->SetFloat("Metalic", painter.CurrentMetallic);
}

void Paintable::SetTargetProperties() {
    // The camera sits on this same object, so both vectors hold one position; they are set again
    // before each capture in case the wall has moved.
    UnwrapperMaterialInstance->SetVector("_CapturePos", Vec4(CaptureCamera->Owner().Position(), 0));
    UnwrapperMaterialInstance->SetVector("_TargetPos", Vec4(Owner().Position(), 0));
}

void Paintable::AskForCalibration() {
    calibrated = false;
    UnwrapperMaterialInstance->SetFloat("calibrate", 1);
}

Routine Paintable::Calibrate() {
    LogInfo("PERFORMING CALIBRATION");
    // Set before the wait, so the next update doesn't capture for calibration again.
    calibrated = true;
    UnwrapperMaterialInstance->SetFloat("calibrate", 0);
    co_await NextFrame();
    LogInfo("RUNNING CALIBRATION BLIT{:~<55}", "");
    CalibrationMaterial->SetFloat("TexelSize", 1.0f / TextureWidth);
    Redraw(PaintTextureTypes::Mask, *FlatCaptureTexture, *CalibrationMaterial, 0);
}

Routine Paintable::Composite() {
    co_await NextFrame();
    Material& compositor = *PaintCompositerMaterial;
    compositor.SetTexture("SourceTex", FlatCaptureTexture);
    compositor.SetFloat("texelSize", 1.0f / TextureWidth);
    // Bound after the wait, because a Redraw in between may have rotated the textures.
    compositor.SetTexture("DestTex", (*m_textures)[PaintTextureTypes::Paint]);
    compositor.SetTexture("SeamTex", (*m_textures)[PaintTextureTypes::Mask]);
    Redraw(PaintTextureTypes::Paint, *FlatCaptureTexture, compositor, 0);
    Redraw(PaintTextureTypes::Mask, *FlatCaptureTexture, compositor, 1);
}

void Paintable::WatchPaintDry() {
    // With a skip of 3, a rate of 0.25 and a floor of 0.5, each third update takes a step, and two
    // steps bring the counter from 1 to the floor: six updates of drying.
    if (++paintSkipCounter < paintSkip) return;
    paintSkipCounter = 0;
    PaintDryCounter -= PaintDryRate;
    PaintDryMaterial->SetFloat("dryRate", std::clamp(PaintDryRate, 0.01f, 1.0f));
    PaintDryMaterial->SetFloat("dryFloor", PaintDryFloor);
    Redraw(PaintTextureTypes::Mask, *(*m_textures)[PaintTextureTypes::Mask], *PaintDryMaterial, 0);
}

void Paintable::Redraw(PaintTextureTypes role, const Texture& source, const Material& material, int pass) {
    // Drawing into the intermediate texture lets the source be the very texture that is replaced,
    // as in drying. Rotate then changes which texture has the role, so the bindings have to be
    // renewed.
    Service<Graphics>().Blit(&source, *(*m_textures)[PaintTextureTypes::Intermediate], material, pass);
    m_textures->Rotate(role);
    ShowTextures();
}

void Paintable::ShowTextures() {
    // This runs on the copy, where theOtherGuy is the original.
    Material& shown = theOtherGuy->Owner().Require<MeshRenderer>().OwnMaterial();
    shown.SetTexture("_PaintTex", (*m_textures)[PaintTextureTypes::Paint]);
    shown.SetTexture("_PaintMask", (*m_textures)[PaintTextureTypes::Mask]);
    Display(debugTexture2, (*m_textures)[PaintTextureTypes::Mask]);
}

void Paintable::clearPaint() {
    if (isOriginal) return theOtherGuy->clearPaint();
    // Before BecomeCopy has run there is nothing to clear.
    if (!m_textures) return;
    m_textures->Clear();
    // The mask's seams went with it.
    AskForCalibration();
}

}  // namespace cw
