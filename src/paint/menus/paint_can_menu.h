#pragma once

#include "paint/colours/paint_colour.h"
#include "platform/scene/component.h"

namespace cw {

class CarouselCapSelector;
class CarouselPicker;
class CWVR_Controller_Base;
class Slider;
class UIImage;
class UIText;

/// The menu on the can. The can hand's stick steps colours (sideways) and groups (up and down); with the grip held it
/// steps caps and sets the pressure. A carousel shows for a second after each step.
class PaintCanMenu : public Component, public SceneWide<PaintCanMenu> {
public:
    Ref<CarouselPicker> Carousel;
    Ref<Object> Root;    ///< Of the colour carousel; it pops in with each group.
    Ref<Object> Canvas;  ///< The colour's labels.
    Ref<UIText> PaintColorLabelText;
    Ref<UIText> PaintGroupLabelText;
    Ref<UIImage> ColorSwabImg;
    Ref<cw::CarouselCapSelector> CarouselCapSelector;
    Ref<Object> CapRoot;  ///< The cap carousel with its label.
    Ref<UIText> CapText;
    Ref<Object> SliderCanvas;
    Ref<Slider> SprayCanPressureSlider;  ///< Mirrors the paint menu's.
    bool IsEnabled = true;               ///< Otherwise only the timers run.

    static void Describe(TypeInfo<PaintCanMenu>& type);

    /// Locking hides it and stops its timers.
    void SetLocked(bool locked);
    /// Leaves the can, the hand and the player's lock as they are.
    void Hide();
    /// The player is locked for as long as the can is hidden.
    void SetHandSprayCanVisible(bool handVisible, bool canVisible);
    void ShowColors(const PaintColours& colors, int selected);

private:
    void OnStart() override;
    void OnUpdate() override;
    void OnDisable() override;
    void OnSwapHandsEvent();

    void CloseWhenIdle();
    void ReturnToCan();
    void UpdatePaintCans();
    void StepGroup(int step);
    void StepColor(int step);
    void OpenColorCarousel(std::string_view sound);
    void UpdateLabels();
    void UpdateCapsPressure();
    void StepCap(int step);
    /// Starts both timers when a step is allowed.
    bool TakeStep();
    bool IsChoosingColor() const;

    Ref<CWVR_Controller_Base> m_Controller;
    bool isLocked = false;
    float debouceTimer = 0;
    float hideTimer = 0;
};

}  // namespace cw
