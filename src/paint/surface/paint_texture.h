#pragma once

#include <deque>

#include "paint/surface/brush_stroke.h"
#include "paint/surface/drip_drop.h"
#include "paint/surface/network_brush_stroke.h"
#include "paint/surface/raw_texels.h"
#include "paint/surface/texture_roles.h"
#include "platform/scene/component.h"

namespace cw {

class Material;
class MeshRenderer;
class PaintableObject;
class PaintCapSettings;
class PaintManager;

/// The engine of the level's paint surface: everything that writes the paint or the mask goes through it. A
/// `PaintableObject` adds and sets it up, and the `PaintManager` drives it. Each section below has a source file of its
/// own; docs/paint.md follows a stroke through them. Main thread only.
class PaintTexture : public Component {
public:
    // Textures

    static constexpr const char* PaintTextureName = "_PaintTex";
    static constexpr const char* PaintMaskName = "_PaintMask";

    Ref<cw::PaintableObject> PaintableObject;
    Ref<MeshRenderer> m_SprayObjRenderer;
    int m_TextureWidth = 8192;
    int m_TextureHeight = 1024;
    float brushScaler = 2;
    int paintTextureID = -1;

    static void Describe(TypeInfo<PaintTexture>& type);

    /// Once, after the fields above are set and before anything below is called.
    void Setup();
    /// Leaves queued brushes and running drips.
    void ClearTexture(bool fromNetwork = false);
    /// Stamps, dries and drips for one frame.
    void AfterEffectsRunner();

    IVec2 Size() const { return {m_TextureWidth, m_TextureHeight}; }
    /// Paint was added since the last clear.
    bool IsDirty() const { return m_isDirty; }
    /// Nothing was painted or loaded here since the last clear.
    bool WasJustCleaned() const { return m_wasJustCleaned; }

    // The roles move between the textures, so ask again after every frame.
    const Asset<RenderTexture>& GetPaintRT() const { return m_paintTextures.value()[PaintTextureTypes::Paint]; }
    const Asset<RenderTexture>& GetMaskRT() const { return m_paintTextures.value()[PaintTextureTypes::Mask]; }
    /// Makes the intermediate texture the one that has `role`.
    void changeTexture(PaintTextureTypes role);
    /// Hands the paint and the mask to every material that shows them.
    void applyCurrentTextureState();

    // Strokes

    /// The arguments of `AddBrush`, as they were passed.
    Event<int, int, Vec3, Vec2, float, Vec4, float, bool, float, const Object&, const Object&> OnBrushAdded;
    /// The next local brush starts a new stroke, whatever its caller says.
    bool ForceFirst = false;
    Vec4 m_MaskVector{0, 1, 1, 0};  ///< x: the metallic value of the brush stamped last.

    /// Queues a brush for the next pass, in place of any that the painter still has queued. `color`'s fourth component
    /// is the pressure, `distance` is in metres and `canAngle` in radians.
    void AddBrush(int id, int capIndex, Vec3 point, Vec2 texcoord, float distance, Vec4 color, float metallic,
                  bool first, float canAngle, const Object& handTrans, const Object& canTrans);
    /// Made on first use; it stays where it is for as long as the surface lives.
    SprayLayer& GetLayer(int id);
    void ChangeSettings(int id, int newCapIndex, float newMetallic, Vec3 newColor);
    /// Another player's brush, to be stamped at that player's pace.
    void AddBrush(int id, const NetworkBrushStroke& nBS, float frameRate);
    /// Sends the batch of local brushes to the other players of the room.
    void SendNetworkBrushes();

    // Drips and drying

    void UpdatePaintDripsEnabled();
    /// The faster the paint built up, the shorter the run.
    void newDrip(IVec2 texel, Vec3 color, float metallic, float accumulationRate);

    // Read-back and restore

    /// Filled by a read-back; empty after one that failed.
    Bytes paintBytes, maskBytes;
    /// Room for one strip of a layer on its way from the graphics card, so that a read-back of a large wall takes
    /// little memory and no frame has to clear a whole layer's worth.
    static inline Image tempPaintTexture, tempMaskTexture;

    // Each may be awaited from any component, and fails when the surface goes meanwhile.
    /// A strip a frame, into `RawLayout::Argb` paint and an `Rgb` mask.
    Task<Result<void>> GetTexturesSlow();
    /// Without waiting for the card, into `RawLayout::Rgba`.
    Task<Result<void>> GetTexturesAsync();
    /// The same, with its steps logged.
    Task<Result<void>> GetTexturesFast();
    void ClearByteArrays();
    void SetupTempTextures() const;

    /// An image of another size is stretched.
    void SetPaintTexture(const Image& image, bool flipX);
    void SetMaskTexture(const Image& image, bool flipX);

    /// The metallic value at `uv`. This and the next wait for the card.
    float GetPaintMaskValue(Vec2 uv) const { return TexelAt(*GetMaskRT(), uv).r; }
    Color GetPaintTexturePixel(Vec2 uv) const { return TexelAt(*GetPaintRT(), uv); }

    // Stencils. `position` is (0.5, 0.5) less the centre's texture coordinate, `angle` is clockwise in radians, and
    // `scale` is how many times the stencil's height fits across and up the surface.

    void SetupStencilPreview(bool previewOn, Asset<Texture> stencil, Vec2 position, float angle, Vec2 scale);
    /// Paints the image. `stamperMaterial` is one like "paint/stencil_stamper".
    void StampStencilDown(Asset<Texture> stencil, Vec2 position, float angle, Vec2 scale, Material& stamperMaterial);
    /// Makes it what shields the surface while stencil mode is on.
    void ApplyStencilToBlueChannel(Asset<Texture> stencil, Vec2 position, float angle, Vec2 scale,
                                   Material& stamperMaterial);
    void EnableStencil(bool enable);
    void ToggleStencil() { EnableStencil(!m_stencilEnabled); }
    void EnableStencilInvert(bool enable);
    void ToggleStencilInvert() { EnableStencilInvert(!m_stencilInvert); }
    void SetStencilBorderPercent(float percent);

private:
    static constexpr int DryingFrames = 200;  ///< Drying steps after the last stamp.
    static constexpr float skipTime = 0.08f;  ///< Seconds between drying steps.
    static constexpr size_t MaxDrips = 20;

    void OnWake() override;
    void OnStart() override { Run(JoinManagerOnceThere()); }
    void OnDestroy() override { CleanUp(); }

    Routine JoinManagerOnceThere();
    void JoinManager();
    void CleanUp();
    void ForEachDisplayMaterial(const std::function<void(Material&)>& visit);
    /// Replaces a whole role by its picture through one pass.
    void RedrawRole(PaintTextureTypes role, const Material& material, int pass);

    void QueueNetworkBrush(const SprayLayer& layer, const BrushStroke& brush);
    NetworkBrushStroke& NextNetworkRecord();
    void AddNetworkBrush(bool stroke);
    void SendNetworkBrushesWhenDue();
    void PoseRemoteHand(const SprayLayer& layer, const BrushStroke& brush) const;

    void NewPaintJunk();
    void Stamp(SprayLayer& layer, const BrushStroke& brush);
    void DropOldestBrush(SprayLayer& layer);
    void EmptyQueue(SprayLayer& layer);

    void BuildUpDrip(const SprayLayer& layer, const BrushStroke& brush, const PaintCapSettings& cap);
    void dripRunner();
    void StampDrip(const DripDrop& drip);
    void DryWhenDue();
    void DryTextures();
    /// Stretches the wet part of the mask over `region`, which this frame has wetted.
    void Wetted(TexelRect region);
    /// Drying steps go on for a while yet, over what is wet.
    void KeepDrying();

    Task<Result<void>> ReadInStrips(PaintTextureTypes role, Image& transfer, RawLayout layout, Bytes& into);
    IVec2 StripSize() const;
    Task<Result<void>> ReadWhole(PaintTextureTypes role, Bytes& into);
    void Restore(Texture& target, const Image& image, bool flipX) const;
    Color TexelAt(const Texture& texture, Vec2 uv) const;

    void PlaceStencil(Material& material, const Asset<Texture>& stencil, Vec2 position, float angle, Vec2 scale) const;
    void WriteStencilStyle(Material& material) const;
    void UpdateBrushStencil() const;
    /// Shows the stencil on the surfaces that show this paint, with a shader that draws it only while one is about.
    void ShowStencilOnSurfaces();

    Ref<PaintManager> m_manager;
    std::optional<TextureRoles> m_paintTextures;
    Asset<Material> blitMaterialTexture;
    bool m_isDirty = false;
    bool m_wasJustCleaned = false;

    int frameCount = 0;   ///< Stroke records in the batch.
    float frameTime = 0;  ///< Seconds that they took.
    int networkBrushDelay = 15;
    int networkBrushDelayCounter = 0;

    std::deque<SprayLayer> SprayLayers;  ///< In the order of their making, which is that of stamping.

    bool m_dripsEnabled = true;
    float dripAccumulator = 0;  ///< Shared by all painters.
    std::array<DripDrop, MaxDrips> dripDrops;
    Vec4 m_MaskVector2{0, 1, 1, 0};
    int dryingCounter = 0;
    /// Outside it the mask holds no wetness, so drying leaves it alone: a few strokes dry in a pass over their part.
    TexelRect m_wet;
    int m_wetSteps = 0;  ///< Drying steps after which nothing in `m_wet` is wet any more.
    float skipTimer = 0;

    bool m_stencilEnabled = false;
    bool m_stencilPreviewOn = false;
    bool m_stencilInvert = false;
    float m_stencilBorder = 0;
};

}  // namespace cw
