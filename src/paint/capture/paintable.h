#pragma once

#include "paint/surface/texture_roles.h"
#include "platform/core/log.h"
#include "platform/physics/collider.h"

namespace cw {

class Camera;
class Material;
class Painter;
class Shader;

/// What a scene says of a `Paintable`, and what its copy inherits.
struct PaintableSettings {
    Layer PostProcessingLayerIndex{8};  ///< The copy's.
    Layer PaintableLayerIndex{10};
    Asset<Shader> UnwrapperShader;
    int TextureWidth = 1024, TextureHeight = 1024;
    Asset<Texture> BaseWallTexture;
    Asset<Material> CalibrationMaterial, PaintCompositerMaterial, PaintDryMaterial;
    Ref<Object> debugTexture1, debugTexture2;  ///< Optional displays of the capture and of the mask.
    float PaintDryRate = 0.01f;
    float PaintDryFloor = 0.3f;
    int paintSkip = 15;  ///< Frames for each drying step.
};

/// A mesh that is painted by rendering, apart from the level's paint surface. It makes a copy of itself that is drawn
/// unwrapped into its texture space, so that one capture tells for every texel how much of a `Painter`'s cone lands
/// there. The copy owns the textures; the visible instance shows them.
class Paintable : public Component, public ContactListener, public PaintableSettings {
public:
    static void Describe(TypeInfo<Paintable>& type);

    /// On either instance.
    void clearPaint();

private:
    void OnStart() override;
    void OnUpdate() override;
    void OnDestroy() override { LogInfo("Paintable Discarding render textures"); }
    void OnTriggerEnter(Collider& other) override;
    void OnTriggerExit(Collider& other) override;

    // The visible instance
    void BecomeOriginal();
    void MakeCopy();

    // The copy
    void BecomeCopy();
    void AddCaptureCamera();
    void ProcessPaint(const Painter& painter);
    void SetCanProperties(const Painter& painter);
    void SetTargetProperties();
    void AskForCalibration();
    Routine Calibrate();
    Routine Composite();
    void WatchPaintDry();
    void Redraw(PaintTextureTypes role, const Texture& source, const Material& material, int pass);
    void ShowTextures();

    bool isOriginal = false;
    Ref<Paintable> theOtherGuy;
    std::vector<Ref<Painter>> Painters;  ///< Those whose cones touch the mesh.

    Asset<Material> UnwrapperMaterialInstance;
    Ref<Camera> CaptureCamera;
    Asset<RenderTexture> FlatCaptureTexture;
    std::optional<TextureRoles> m_textures;
    bool calibrated = false;
    float PaintDryCounter = 0;
    int paintSkipCounter = 0;
};

}  // namespace cw
