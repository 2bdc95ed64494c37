/*
 * Shows a window of a colour group on the can models. rotationIndex runs on without limit and is
 * wrapped twice: by the number of slots to place a can, and by the number of colours to choose its
 * paint. Index changes repaint the cans at once, while the base class slides them to their places.
 */
#include "paint/menus/carousel_picker.h"

#include "platform/render/mesh_renderer.h"
#include "platform/scene/type_info.h"
#include "player/shared/helpers.h"

namespace cw {

REGISTER_COMPONENT(CarouselPicker);

void CarouselPicker::OnStart() {
    CaptureSlots();
    // Colours set before the slots were captured had no cans to go to, so they are applied here.
    updateColors();
    Owner().SetActive(false);
}

// The metallic slider can change a colour while it is shown.
void CarouselPicker::OnUpdate() {
    updateColors();
    Carousel::OnUpdate();
}

void CarouselPicker::SetColors(const PaintColours& newColors) {
    colors = newColors;
    Owner().SetLocalRotation({});
    rotationIndex = 0;
    ResetMenuItemsPositions();
    updateColors();
}

void CarouselPicker::AddRotationIndex() {
    ChangeRotationIndex(1);
    Hurry();
}

void CarouselPicker::SubtractRotationIndex() {
    ChangeRotationIndex(-1);
    Hurry();
}

void CarouselPicker::ChangeRotationIndex(int Delta) {
    rotationIndex += Delta;
    updateColors();
}

const std::shared_ptr<PaintColour>& CarouselPicker::ColorAt(int stepsFromSelected) const {
    return colors.at(Helpers::Wrap(rotationIndex + stepsFromSelected, std::ssize(colors)));
}

void CarouselPicker::updateColors() {
    if (colors.empty()) return;
    // With 8 cans, slot 4 is hidden, slots 0 to 3 show the selected colour and the next three, and
    // slots 5 to 7 show the three before it. A step moves cans and colours together, so a can that
    // stays visible keeps its colour.
    const int hiddenSlot = SlotCount() / 2;
    for (int item = 0; item < SlotCount(); ++item) {
        Object& can = *Owner().Children().at(item);
        const int slot = SlotOf(item);
        can.SetActive(slot != hiddenSlot);
        if (slot == hiddenSlot) continue;
        const PaintColour& color = *ColorAt(slot < hiddenSlot ? slot : slot - SlotCount());
        Material& material = can.Require<MeshRenderer>().OwnMaterial();
        material.SetColor("_Color", color.GetColor());
        material.SetFloat("_Smoothness", color.Metallic);
        material.SetFloat("_MetalicCutoff", 1 - color.Metallic);
    }
}

}  // namespace cw
