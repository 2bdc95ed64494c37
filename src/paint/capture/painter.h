#pragma once

#include "platform/scene/assets.h"
#include "platform/scene/component.h"

namespace cw {

class Material;
class RenderTexture;
class Shader;
class Texture;

/// Where a capturing can is and how it is turned, as the unwrappers take it.
struct CanFrame {
    Vec3 position, forward, up, right;

    /// `names` are those of the four vectors, in this order.
    void WriteTo(Material& unwrapper, const std::array<const char*, 4>& names) const;
    void WriteTo(Material& unwrapper) const;
};

/// A can that paints `Paintable` meshes while the right trigger is held. It sprays along its object's y.
class Painter : public Component {
public:
    enum class PaintTechMode {
        DualCam,      ///< One depth camera for the meshes, and one for what stands before them.
        SingleCam,    ///< One for both.
        NormalsOnly,  ///< None: whatever faces the can is painted, shielded or not.
    };

    Asset<Texture> CurrentBrush;
    float CurrentSprayAngle = 10;  ///< Degrees across the whole cone.
    Color CurrentColor{0, 1, 0, 1};
    float CurrentMetallic = 0.5f;
    Ref<Object> SprayOrigin;
    float MaxSprayDistance = 1;
    float RotationSpeed = 513;  ///< Of the brush image.
    float FillerOverlapPercent = 0.2f;

    PaintTechMode paintTechMode = PaintTechMode::DualCam;
    Asset<Shader> DepthCameraShader;
    Vec3 DepthCameraRotation;  ///< Turns z onto the spray.
    int DepthTextureWidth = 512, DepthTextureHeight = 512;
    Layer PostProcessLayerIndex{8}, PaintableLayerIndex{10}, IgnorePaintLayerIndex{12};
    std::string DebugTextureName = "ModQuad";  ///< An object to show the meshes' depth on.

    static void Describe(TypeInfo<Painter>& type);

    bool IsPainting() const { return isPainting; }
    void SetShaderPaintAngle();
    void Instance_ColorChanged(Color color) { CurrentColor = color; }
    /// Tells an unwrapper where this frame's spray goes.
    void WriteCone(Material& unwrapper) const;

private:
    void OnStart() override;
    void OnUpdate() override;
    Object& AddAtNozzle(std::string name);
    void AddConeVolume();
    Asset<RenderTexture> AddDepthCamera(std::string name, LayerMask sees);
    void ShowDepth() const;

    bool isPainting = false;
    CanFrame m_can, m_lastCan;
    int NumberOfFillers = 0;  ///< Dabs between the two.
    float shaderHalfAngle = 0;
    float shaderPaintAngle = 0;
    Asset<RenderTexture> targetDepthTexture, stencilDepthTexture;
};

/// Keeps its object where the player's can is, without becoming a part of the rig that outlives the level.
class CanFollower : public Component {
    void OnUpdate() override;
};

}  // namespace cw
