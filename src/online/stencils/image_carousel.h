#pragma once

#include "online/stencils/stencil_placement.h"
#include "platform/scene/component.h"
#include "platform/scene/layers.h"

namespace cw {

class Material;
class Switch;
class UIButton;
class UIImage;
class UIRect;

/// A slot of the carousel, which glides to where it is sent.
class ImageCarouselItem : public Component {
public:
    float Speed = 1;
    Asset<Texture> texture;
    std::string Address;  ///< Of the picture that it shows, or is about to.

    static void Describe(TypeInfo<ImageCarouselItem>& type);

    void SetPosition(Vec2 position, float speed);

private:
    void OnUpdate() override;

    Vec2 lerpPos{0};
    float delta = 0;
    bool isLerping = false;
};

/// The phone's stencils: the gallery's first, then the player's own from the folder "Stencils". The off-hand stick
/// steps through them, the phone places the selected one on the wall, the grip and the stick scale it, and a click
/// of the stick stamps it; the dominant stick's click turns it into a mask that shapes the spray, and back.
class ImageCarousel : public Component {
public:
    Ref<Object> ChildrenContainer;
    Ref<Object> LoadingPanel;
    Ref<Object> StecilModePanel;
    Ref<Object> EmptyPanel;  ///< Shown when there is no stencil at all.
    /// The stencil mode's own switches, which it sets as each spell of it begins; either may be absent.
    Ref<Switch> SprayThroughSwitch;
    Ref<Switch> InvertSwitch;
    Ref<UIImage> SelectedStencilImage;
    /// The page's stamp and spray-through buttons, locked until the phone has placed the stencil on this level's
    /// surface: before that they would act on a spot that the player has never seen.
    std::vector<Ref<UIButton>> PlacedButtons;
    Ref<Object> AimHint;  ///< Shown in the place of `UseHint` until then, to say why.
    Ref<Object> UseHint;
    Asset<Material> StamperMaterial;
    LayerMask PaintableLayer;
    float LerpSpeed = 10;

    static void Describe(TypeInfo<ImageCarousel>& type);

    void Next();
    void Prev();
    void StampStencil();
    void StampStencilTexture();
    void SetupStencilPreview();
    void ToggleStencil();
    void EnableStencilInvert(bool enabled);

    /// The address of the entry at `index`, which wraps round the list.
    const std::string& AddressAt(int index) const;
    /// What the slots show, from the first place to the last.
    std::vector<std::string> ShownAddresses() const;
    bool IsLoaded() const { return hasInitalized; }

private:
    void OnUpdate() override;
    void OnDisable() override { SetupStencilPreview(); }
    void OnStart() override { Run(StartUp()); }
    Routine StartUp();
    Routine GetStencilsImageUrls();
    Routine LoadInto(int index, Ref<ImageCarouselItem> slot);
    void UpdateItems();
    void Step(int step);
    void ShowPlaced(bool placed);

    std::vector<Vec2> m_Positions;
    std::vector<Ref<ImageCarouselItem>> m_Images;
    std::vector<std::string> m_ImageUrls;
    int m_Index = 0;
    Asset<Texture> texture;
    StencilPlacement m_placement{.position = {-0.1997f, 0.01925f}};
    float Scale = 1;
    float debounce = 0.3f;
    bool IsCurrentStencilActive = false;
    bool hasInitalized = false;
    Ref<PaintTexture> m_placedOn;  ///< The surface that `m_placement` was taken on.
    Path localStencilPath;
};

}  // namespace cw
