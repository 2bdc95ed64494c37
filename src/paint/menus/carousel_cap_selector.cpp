/*
 * Steps the ring of caps with a pulse and a sound, or jumps straight to a given cap.
 */
#include "paint/menus/carousel_cap_selector.h"

#include "paint/can/can_feedback.h"
#include "paint/menus/paint_can_menu.h"
#include "platform/scene/type_info.h"
#include "player/feedback/audio_helper.h"
#include "player/shared/helpers.h"

namespace cw {

REGISTER_COMPONENT(CarouselCapSelector);

void CarouselCapSelector::OnWake() {
    CaptureSlots();
    if (const Ref<PaintCanMenu> menu = PaintCanMenu::Instance()) menu->CapRoot->SetActive(false);
}

void CarouselCapSelector::Step(int step) {
    rotationIndex = Helpers::Wrap(rotationIndex + step, SlotCount());
    PulseCanHand();
    AudioHelper::Play("ButtonEnter", Owner().Position());
    Hurry();
}

void CarouselCapSelector::ChangeRotationIndex(int capIndex) {
    // With 6 slots, cap 2 gives index 4, which puts child 4 in slot 0. Cap 0 gives 6, which SlotOf
    // wraps to 0.
    rotationIndex = SlotCount() - capIndex;
    ResetMenuItemsPositions();
}

}  // namespace cw
