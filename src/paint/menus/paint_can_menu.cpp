/*
 * Turns the stick of the can's hand into steps through colours, groups and caps, and into changes
 * of pressure. An update runs the timers, closes an idle carousel, then reads the stick for one
 * pair of uses or the other. A step moves PaintManager and the carousel together before the result
 * is shown with the can, or just its cap, hidden. ReturnToCan is the way back from either
 * carousel, and the step timers are shared by both.
 */
#include "paint/menus/paint_can_menu.h"

#include "paint/can/can_feedback.h"
#include "paint/can/spray_can.h"
#include "paint/menus/carousel_cap_selector.h"
#include "paint/menus/carousel_picker.h"
#include "paint/menus/paint_menu.h"
#include "paint/paint_manager.h"
#include "paint/surface/paint_texture.h"
#include "paint/surface/paintable_object.h"
#include "platform/scene/type_info.h"
#include "platform/ui/image.h"
#include "platform/ui/slider.h"
#include "platform/ui/text.h"
#include "player/feedback/audio_helper.h"
#include "player/hands/hand.h"
#include "player/input/controller.h"
#include "player/rig/player.h"

namespace cw {
namespace {

constexpr float DebounceSeconds = 0.25f;
constexpr float HideAfterSeconds = 1;
constexpr float PopInMetres = 0.3f;
constexpr float PopInPerSecond = 10;

/// -1, 0 or 1.
int Push(float stickAxis) {
    constexpr float Threshold = 0.5f;
    // Each comparison counts as 0 or 1, so 0.7 gives 1, -0.7 gives -1, and exactly 0.5 still
    // counts as centred.
    return (stickAxis > Threshold) - (stickAxis < -Threshold);
}

SprayCan& PlayersCan() {
    return *Ref<SprayCan>(SprayCan::Local());
}

}  // namespace

void PaintCanMenu::Describe(TypeInfo<PaintCanMenu>& type) {
    type.Field("Carousel", &PaintCanMenu::Carousel)
        .Field("Root", &PaintCanMenu::Root)
        .Field("Canvas", &PaintCanMenu::Canvas)
        .Field("PaintColorLabelText", &PaintCanMenu::PaintColorLabelText)
        .Field("PaintGroupLabelText", &PaintCanMenu::PaintGroupLabelText)
        .Field("ColorSwabImg", &PaintCanMenu::ColorSwabImg)
        .Field("CarouselCapSelector", &PaintCanMenu::CarouselCapSelector)
        .Field("CapRoot", &PaintCanMenu::CapRoot)
        .Field("CapText", &PaintCanMenu::CapText)
        .Field("SliderCanvas", &PaintCanMenu::SliderCanvas)
        .Field("SprayCanPressureSlider", &PaintCanMenu::SprayCanPressureSlider)
        .Operation("OnSwapHandsEvent", &PaintCanMenu::OnSwapHandsEvent);
}
REGISTER_COMPONENT(PaintCanMenu);

void PaintCanMenu::OnStart() {
    Canvas->SetActive(false);
    SliderCanvas->SetActive(false);
    Carousel->SetColors(PaintManager::Instance()->GetColors());
}

void PaintCanMenu::OnDisable() {
    // Put away with a carousel open (a mode without the can, say), the menu would keep the player locked until it came
    // back: nothing else gives that lock back.
    const bool rigStays = Carousel && CapRoot && Canvas && SprayCan::Local() && CWVR_Player::Instance();
    // ReturnToCan uses the menu's objects, the local can and the player without checking them, so
    // all must still be there. The order matters too, as IsChoosingColor goes through Carousel.
    if (rigStays && (IsChoosingColor() || CapRoot->IsActive())) ReturnToCan();
}

void PaintCanMenu::OnSwapHandsEvent() {
    // The next update that is not locked looks for the controller again, from wherever the can
    // hangs by then.
    m_Controller = nullptr;
}

void PaintCanMenu::SetLocked(bool locked) {
    isLocked = locked;
    if (locked) Hide();
}

void PaintCanMenu::Hide() {
    Carousel->Owner().SetActive(false);
    CapRoot->SetActive(false);
    Canvas->SetActive(false);
}

void PaintCanMenu::ShowColors(const PaintColours& colors, int selected) {
    // The colours go in first, because the selected index counts in the new list.
    Carousel->SetColors(colors);
    Carousel->ChangeRotationIndex(selected);
    Carousel->ResetMenuItemsPositions();
}

void PaintCanMenu::SetHandSprayCanVisible(bool handVisible, bool canVisible) {
    CWVR_Player& player = *CWVR_Player::Instance();
    if (const Ref<Object> model = player.GetHandModel(true)) model->SetActive(handVisible);
    if (const Ref<CWVR_Hand> hand = player.GetHand(true); hand && handVisible) hand->SetPose("Spraying");

    // Showing the can unlocks the player no matter who locked them, so this must not run while
    // something else relies on the lock.
    player.LockPlayer(!canVisible, true);
    PlayersCan().SetSpraycanVisible(canVisible);
    if (!canVisible) {
        PlayersCan().SetFirstBrush();
    } else if (PaintTexture* paint = PaintableObject::CurrentPaint()) {
        paint->ForceFirst = true;
    }
}

void PaintCanMenu::OnUpdate() {
    if (isLocked) return;
    // Both timers run on while the menu is disabled or has no controller, but an open carousel is
    // not closed until it has both again.
    debouceTimer -= DeltaTime();
    hideTimer += DeltaTime();
    // Looked for here, because the can is hung on a hand only after everything has started.
    if (!m_Controller) m_Controller = CWVR_Controller_Base::GetControllerInParent(Owner());
    if (!IsEnabled || !m_Controller) return;

    if (IsChoosingColor()) {
        // Moves a share of the remaining way each frame, quick at first and then slower: at 60
        // frames a second, a sixth of it.
        Root->SetLocalPosition(Lerp(Root->LocalPosition(), Vec3(0), DeltaTime() * PopInPerSecond));
        Root->SetLocalScale(Lerp(Root->LocalScale(), Vec3(1), DeltaTime() * PopInPerSecond));
    }
    // Comes before the lock test below, which then sees a player whom this has just unlocked.
    CloseWhenIdle();
    // Closing a carousel unlocks the player, which must not undo the lock of a save or a level change.
    if (CWVR_Player::Instance()->IsPlayerLocked() && !IsChoosingColor()) return;
    m_Controller->TriggerTwoDown() ? UpdateCapsPressure() : UpdatePaintCans();
}

bool PaintCanMenu::IsChoosingColor() const {
    return Carousel->Owner().IsActive();
}

void PaintCanMenu::CloseWhenIdle() {
    constexpr float ConfirmationVolume = 0.3f;
    if (hideTimer <= HideAfterSeconds || !(IsChoosingColor() || CapRoot->IsActive())) return;
    ReturnToCan();
    AudioHelper::Play("CapChange", Owner().Position(), ConfirmationVolume);
    PulseCanHand();
}

void PaintCanMenu::ReturnToCan() {
    Hide();
    // This is the cap on the can itself, not the menu's CapRoot. StepCap hides it while the cap
    // carousel stands in its place.
    PlayersCan().CapRoot->SetActive(true);
    SetHandSprayCanVisible(true, true);
}

bool PaintCanMenu::TakeStep() {
    // The stick need not be centred between steps: held over, it steps again every quarter of a
    // second. Each step also restarts the idle time, so the carousel stays open meanwhile.
    if (debouceTimer > 0) return false;
    debouceTimer = DebounceSeconds;
    hideTimer = 0;
    return true;
}

void PaintCanMenu::UpdatePaintCans() {
    // The grip may have been let go before the stick.
    SliderCanvas->SetActive(false);
    // The trigger closes an open colour carousel at once. With none open it makes the stick do
    // nothing, so the colour cannot change during a spray.
    if (m_Controller->TriggerOnePressed()) {
        if (!IsChoosingColor()) return;
        ReturnToCan();
    }
    const Vec2 stick = m_Controller->ThumbstickValue();
    // Up and down win over sideways, so a diagonal push changes only the group, even while the
    // debounce holds that step back. The sign is turned round: pushing up gives -1, the previous
    // group.
    if (Push(stick.y) != 0) {
        if (TakeStep()) StepGroup(-Push(stick.y));
    } else if (Push(stick.x) != 0 && TakeStep()) {
        StepColor(Push(stick.x));
    }
}

void PaintCanMenu::StepGroup(int step) {
    PaintManager& manager = *PaintManager::Instance();
    step > 0 ? manager.NextPaintGroup() : manager.PrevPaintGroup();
    Carousel->SetColors(manager.GetColors());
    // The next group starts 0.3 in front along the root's z and the previous one 0.3 behind, both
    // at no size. OnUpdate then brings the root to the centre and to full size.
    Root->SetLocalPosition({0, 0, step * PopInMetres});
    Root->SetLocalScale(Vec3(0));
    OpenColorCarousel("ButtonEnter");
}

void PaintCanMenu::StepColor(int step) {
    PaintManager& manager = *PaintManager::Instance();
    step > 0 ? manager.NextColor() : manager.PrevColor();
    // Turned in step with the manager, because the can is filled from the carousel's selection
    // while the labels are read from the manager.
    step > 0 ? Carousel->AddRotationIndex() : Carousel->SubtractRotationIndex();
    OpenColorCarousel("ButtonClick");
}

void PaintCanMenu::OpenColorCarousel(std::string_view sound) {
    // Both the hand and the can go, which also locks the player until ReturnToCan.
    SetHandSprayCanVisible(false, false);
    Carousel->Owner().SetActive(true);
    Canvas->SetActive(true);
    CapRoot->SetActive(false);
    PlayersCan().SetPaintColor(Carousel->getSelectedColor());
    UpdateLabels();
    PulseCanHand();
    AudioHelper::Play(sound);
}

void PaintCanMenu::UpdateLabels() {
    const PaintManager& manager = *PaintManager::Instance();
    PaintColorLabelText->SetTerm(manager.GetCurrentColorName());
    PaintGroupLabelText->SetTerm(manager.GetCurrentGroupName());
    ColorSwabImg->SetColor(manager.GetColor());
}

void PaintCanMenu::UpdateCapsPressure() {
    const Vec2 stick = m_Controller->ThumbstickValue();
    SliderCanvas->SetActive(Push(stick.y) != 0);
    if (Push(stick.y) != 0) {
        Slider& pressure = *PaintMenu::Instance()->PressureSlider;
        // Changes by one a second however far the stick is pushed. The paint menu's slider holds
        // the real value and passes it to the can through its change event; the slider on the can
        // copies what that one kept.
        pressure.SetValue(pressure.Value() + Push(stick.y) * DeltaTime());
        SprayCanPressureSlider->SetValue(pressure.Value());
    } else if (Push(stick.x) != 0 && TakeStep()) {
        StepCap(Push(stick.x));
    }
}

void PaintCanMenu::StepCap(int step) {
    PaintManager& manager = *PaintManager::Instance();
    // A replay changes the cap without turning the carousel.
    if ((CarouselCapSelector->RotationIndex() + manager.CapIndex()) % std::ssize(manager.Caps) != 0) {
        // The carousel turns against the cap index, so the two agree when their sum is a multiple
        // of the number of caps. With six caps, cap 2 fits rotation 4 or -2.
        CarouselCapSelector->ChangeRotationIndex(manager.CapIndex());
    }
    step > 0 ? CarouselCapSelector->AddRotationIndex() : CarouselCapSelector->SubtractRotationIndex();
    step > 0 ? manager.NextCap() : manager.PrevCap();
    // The can stays visible here, so choosing a cap does not lock the player as choosing a colour
    // does.
    SetHandSprayCanVisible(false, true);
    PlayersCan().CapRoot->SetActive(false);
    CapText->SetTerm(manager.PaintCapSettings().Name);
    // Hide puts away a colour carousel that may still be open, but also CapRoot, so CapRoot is
    // shown only afterwards.
    Hide();
    CapRoot->SetActive(true);
}

}  // namespace cw
