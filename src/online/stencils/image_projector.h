#pragma once

#include "online/backend/backend_client.h"
#include "online/stencils/stencil_placement.h"
#include "platform/scene/component.h"
#include "platform/scene/layers.h"

namespace cw {

class Material;
class Slider;
class UIButton;
class UIImage;

/// The phone as a projector: its screen browses the gallery's stencils and the player's own pictures from the folder
/// "ReferenceImages"; switched on, it shows the picture on the wall where the phone points, larger the farther it is.
/// A click of the off-hand stick stamps it; "spray through" makes it the mask's stencil.
class ImageProjector : public Component {
public:
    Ref<UIImage> Screen;
    Ref<Slider> AlphaSlider, AspectSlider, ScaleSlider;
    Ref<Object> OptionsPanel, ImageBrowser;
    Ref<Object> LockButton, UnockButton;
    Ref<Object> Visuals;
    Ref<Object> Root;
    Ref<Object> EmptyNotice;                   ///< Shown while there is nothing to browse.
    std::vector<Ref<Object>> ProjectingMarks;  ///< Shown while a picture is on the wall.
    /// Locked until the phone has placed the picture on this level's surface, where they would act unseen.
    std::vector<Ref<UIButton>> PlacedButtons;
    Ref<Object> AimHint;     ///< Shown in the place of `UseHint` while the picture is shown and not yet placed.
    Ref<Object> OnWallMark;  ///< Says that the picture is on the wall, once it is.
    Ref<Object> UseHint;
    Asset<Material> StamperMaterial;
    LayerMask PaintableLayer;

    static void Describe(TypeInfo<ImageProjector>& type);

    void Next() { Browse(1); }
    void Prev() { Browse(-1); }
    void LoadImageOntoProjector();
    void StampTexture();
    void StampStencil();
    void ToggleStencil();
    void EnableStencilInvert(bool enabled);
    void ShowOptions(bool visible);
    void SetLocked(bool locked);
    void SetStealth(bool enabled);
    bool IsStealth() const { return m_InStealthMode; }
    void AlphaValueChanged() {}
    void AspectValueChanged() {}

private:
    void OnWake() override;
    void OnStart() override { Run(GetOutlines()); }
    void OnUpdate() override;
    void OnEnable() override { ShowProjecting(m_IsProjecting); }
    void OnDisable() override;
    void ScaleValueChanged(float value);
    void Browse(int step);
    Routine GetOutlines();
    Routine LoadImageAsync(std::string MediaUrl);
    Routine LoadProjectorImageAsync2(std::string MediaUrl);
    std::string FullSize(const std::string& address) const;
    void ShowProjecting(bool shown) const;
    void ShowPlaced(bool placed);

    Path m_referencePath;
    std::vector<std::string> m_ImageList;
    int m_Index = 0;
    std::optional<Documents> Outlines;
    StencilPlacement m_placement;
    bool m_IsProjecting = false;
    bool m_IsLocked = false;
    bool m_InStealthMode = false;
    bool m_invert = false;  ///< Spraying goes into the picture rather than around it.
    Asset<Texture> texture;
    Ref<PaintTexture> m_placedOn;  ///< The surface that `m_placement` was taken on.
    RoutineHandle m_screenLoad, m_projectorLoad;
};

/// What the projector's screen shows of a stencil: its small picture in place of ".png".
std::string ThumbnailAddress(std::string address);
/// How the projected picture's height follows the distance to the wall: the whole slider value up to 0.1 m, nothing
/// from 5 m on.
float ProjectedScale(float distance, float sliderValue);

}  // namespace cw
