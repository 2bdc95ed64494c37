#pragma once

#include "platform/scene/assets.h"
#include "platform/scene/component.h"

namespace cw {

class ColorUIPicker;
class FavColorUIElement;
class Slider;
class SprayCan;
class Texture;
class UIButton;
class UIImage;
class UIText;

/// The panel in the off hand, with colour charts, favourites, metallic, pressure and caps. It opens when its z is level
/// or points down, and closes when that points up.
class PaintMenu : public Component, public SceneWide<PaintMenu> {
public:
    Ref<Object> Root;  ///< Shown while it is open.
    Event<> OnMenuOpenedEvent;

    // The chart, the metallic sphere and the pressure display take turns in one place.
    Ref<UIImage> ColorPickerImage;
    Ref<Object> MetallicSphere;
    Ref<Object> PressureIndicatorRoot;

    std::vector<Asset<Texture>> SpritePickerImages;  ///< The charts.
    Ref<ColorUIPicker> m_colorUIPicker;
    Ref<UIImage> SelectedColorSwab;
    Ref<Slider> MetallicSlider;
    Ref<Slider> PressureSlider;  ///< Multiplies the trigger.
    Ref<UIImage> PressureSprite;
    Ref<UIText> PressurePercentText;
    Color PressureSpriteColor = Color::White;
    Ref<Object> FavColorUI;     ///< Marks the selected favourite.
    Ref<UIButton> StoreButton;  ///< Locked until a favourite is selected, as it stores into that one.

    Ref<Object> CapUIRoot;  ///< Its children are the caps' buttons, in order.
    Ref<Object> CapSelectionUI;
    Ref<Object> CapHoverInfoUI;
    Ref<UIText> CapTitle;
    Ref<UIText> CapDescription;

    static void Describe(TypeInfo<PaintMenu>& type);

    /// Locking closes it.
    void SetLocked(bool locked);
    SprayCan* GetControllingSprayCan() const;

    // These show a choice that was made elsewhere.
    void SetCurrentColor(Color color);
    void SetMetallicValue(float metallic, bool showSphere);
    void SetCapIndex(int index) { SetSelectedCap(CapUIRoot->Children().at(index)); }
    void SetSelectedCap(Object* button);

    void ShowCapInfo(int capIndex);
    void HideCapInfo() { CapHoverInfoUI->SetActive(false); }

    /// Wraps.
    void SetColorChartByIndex(int index);
    void PrevColorGraph();
    void NextColorGraph();

    /// Selects the favourite on `button` and fills the can with it.
    void FavColorBtnClicked(Object* button);
    /// Stores the current paint in the selected favourite.
    void UpdateFavColor();

private:
    void OnStart() override;
    void OnUpdate() override;

    Routine Connect();
    void Close();
    void ShowInsteadOfChart(Object* display);
    void PressureValueChanged(float pressure);
    void MetallicValueChanged(float metallic);
    void PickColor(Color color);
    void UpdateSphere();

    int m_SpritePickerIndex = 0;
    Ref<FavColorUIElement> m_FavColorUIElement;
    bool HackDontShowMetallicSphere = false;
    bool menuOpened = false;
    bool isLocked = false;
};

}  // namespace cw
