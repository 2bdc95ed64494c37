#pragma once

#include "paint/caps/paint_cap_settings.h"
#include "paint/colours/paint_colour.h"
#include "paint/surface/brush_stroke.h"
#include "paint/surface/network_brush_stroke.h"
#include "platform/formats/nrbf.h"
#include "platform/render/texture.h"

namespace cw {

class PaintTexture;

/// The part of the paint engine that outlives levels: the palette, the caps, the pool of brushes and the scratch
/// textures. Once a frame it drives the current level's surface.
class PaintManager : public Component, public SceneWide<PaintManager> {
public:
    static void Describe(TypeInfo<PaintManager>& type);

    // Stamping

    static constexpr int NoSlot = -1;

    Ref<cw::PaintTexture> PaintTexture;  ///< The level's; it registers itself.
    int smallTextureSize = 512;          ///< The side of a brush's window, in texels.
    int MaxDripDiameter = 10;            ///< The side of a drip's.
    Asset<Material> PaintBrushNewDefault;
    Asset<Material> DripMaterial;
    Asset<RenderTexture> InterTexture, StenTexture;          ///< A brush's paint and mask, as they were.
    Asset<RenderTexture> DripInterTexture, DripMaskTexture;  ///< A drip's paint and mask, as they were.

    /// The lowest free slot of the pool, or `NoSlot`.
    int GetBrushStroke();
    BrushStroke& AccessBrush(int slot) { return BrushPool.at(slot).brushStroke; }
    /// Ignores what is not a slot.
    void ReturnBrushStroke(int slot);
    void ResetBrushPool();
    /// Only logs: the textures go with their owners.
    void DestroyAllTextures() const;

    // Palette

    /// Never empty once the manager has woken.
    static inline std::vector<PaintColorCollection> PaintColorGroups;
    std::vector<Asset<PaintGroupDocument>> PaintGroups;
    std::string DefaultAuthor;
    Event<const std::shared_ptr<PaintColour>&> OnColorChanged;
    Event<> OnGroupChanged;

    const PaintColours& GetColors() const { return PaintColorGroups.at(m_PaintGroupIndex).Colours; }
    /// Both indices wrap.
    const std::shared_ptr<PaintColour>& GetColor(int groupIdx, int colorIdx) const;
    /// As last shown on the paint menu.
    Color GetColor() const { return m_currentColor; }
    const std::shared_ptr<PaintColour>& GetCurrentColor() const { return GetColors().at(m_PaintColorIndex); }
    const std::string& GetCurrentColorName() const { return GetCurrentColor()->Name; }
    const std::string& GetCurrentGroupName() const { return PaintColorGroups.at(m_PaintGroupIndex).Name; }

    void NextColor() { StepColor(1); }
    void PrevColor() { StepColor(-1); }
    void NextPaintGroup() { StepGroup(1); }
    void PrevPaintGroup() { StepGroup(-1); }
    /// Shows the current colour on the paint menu.
    void UpdateColor();

    void LoadPaintGroups() { LoadPaintGroups(DefaultAuthor, false); }
    /// Loads that author's groups in place of the others, or with `AddTo` every group. A broken document, or a load
    /// that would leave no colour, throws and leaves the palette as it was.
    void LoadPaintGroups(std::string_view Author, bool AddTo);
    /// Throws when that would leave no colour.
    void RemovePaintGroups(std::string_view Author);

    // Caps

    std::vector<Ref<cw::PaintCapSettings>> Caps;  ///< At least one. Recordings and peers name a cap by its place here.
    Event<cw::PaintCapSettings*> OnPaintCapChanged;

    bool HasCap(int index) const { return index >= 0 && index < std::ssize(Caps); }
    int CapIndex() const { return m_capIndex; }
    cw::PaintCapSettings& PaintCapSettings() const { return *Caps.at(m_capIndex); }
    void NextCap() { StepCap(1); }
    void PrevCap() { StepCap(-1); }
    /// Ignores what is not a cap.
    void SetPaintCap(int index);

    // Painting together

    /// The settings that another painter's records last gave.
    struct NetworkCanSettings {
        int CapindexID = -1;
        float Metallic = -1;
        Vec3 Color;
        bool Changed = false;
    };
    static constexpr int NetworkBrushPoolSize = 20;

    std::array<NetworkBrushStroke, NetworkBrushPoolSize> NetworkBrushPool;  ///< The outgoing batch.
    int NetworkBrushPoolCount = 0;
    std::map<int, NetworkCanSettings> NetworkCanSettingsDict;
    /// The room's stored paint could not be fetched for some reason other than its absence, so it must not be
    /// stored over with what this player has.
    bool RoomPaintUnknown = false;

    /// The batch of another player of the room. `paintTextureID` is the sender's and changes nothing.
    void ProcessNetworkBrushes(int paintTextureID, nrbf::Array<NetworkBrushStroke> brushes, float frameRate,
                               int numberOfBrushes);
    NetworkCanSettings& GetNetworkCanSettings(int id) { return NetworkCanSettingsDict[id]; }
    /// Stores the wall as the room's, when it changed or `forceDirty` says so. One transfer at a time. False when a
    /// wall that was to be stored is not, in whole or in part.
    Task<bool> UploadPaintToCloudPersistent(bool forceDirty);
    /// Puts the room's stored wall up, and reports `userID` to the master whatever came of it.
    Routine DownloadPaintFromCloudPersistent(int userID, int paintTextureID);

private:
    struct BrushStrokeHolder {
        BrushStroke brushStroke;
        bool inUse = false;
    };

    void OnWake() override;
    void OnStart() override;
    void OnLateUpdate() override;
    void OnDestroy() override;
    void SceneChangedEvent();

    void StepColor(int step);
    void StepGroup(int step);
    void AnnounceColor();
    void AdoptGroups(std::vector<PaintColorCollection> groups);
    void StepCap(int step);

    std::array<BrushStrokeHolder, BrushPoolSize> BrushPool;
    int m_PaintGroupIndex = 0;
    int m_PaintColorIndex = 0;
    Color m_currentColor = Color::Clear;
    int m_capIndex = 0;
    bool m_transferring = false;
};

}  // namespace cw
