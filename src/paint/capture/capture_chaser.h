#pragma once

#include "platform/scene/assets.h"
#include "platform/scene/component.h"

namespace cw {

class Camera;
class Material;
class RenderTexture;
class Texture;

/// Painting by capture in a single component, for trying it out: it sits on the camera that captures `TargetObject`
/// unwrapped. The right trigger, space or the mouse button sprays; minus and equals step the colours, the brackets the
/// brushes, M switches metallic and C clears.
class CaptureChaser : public Component {
public:
    Ref<Object> TargetObject;  ///< Its material is the unwrapper.
    Ref<Object> Can;           ///< Sprays along its z.
    Ref<Camera> DepthCamera;   ///< Looks where the can sprays; its target is the unwrapper's depth image.
    Asset<Material> blitMaterial, dryMaterial, calibrationMaterial;
    Asset<Material> finalMaterial;  ///< Shows the paint.
    Asset<Texture> baseTexture;
    std::vector<Asset<Texture>> brushTextures;  ///< At least one.
    std::vector<Color> paintColors;             ///< Likewise.
    int currentBrushIndex = 0;
    int currentPaintColor = 0;
    bool isMetallic = false;

    static void Describe(TypeInfo<CaptureChaser>& type);

    void clearPaint();
    void switchColor(bool next);
    void switchBrush(bool next);
    void toggleMetallic(bool metallicOn);

private:
    void OnStart() override;
    void OnUpdate() override;

    Routine FollowColorPicker();
    Material& Unwrapper() const;
    void setBrush();
    void setPaint(Color color);
    void SetCanPosition();
    void ReadKeys();
    Routine Calibrate();
    Routine Composite();
    void Redraw(Texture& destination, const Texture& source, const Material& material, int pass);

    Ref<Camera> unwrapCamera;
    Asset<RenderTexture> SourceTexture;        ///< The capture.
    Asset<RenderTexture> DestinationTexture;   ///< The paint.
    Asset<RenderTexture> DestinationTexture2;  ///< The mask.
    Asset<RenderTexture> IntermediateTexture;
    bool calibrated = false;
};

}  // namespace cw
