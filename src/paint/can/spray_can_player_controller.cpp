/*
 * Feeds the trigger and button two of the player's spraying hand to the can. Setup finds the can,
 * hands this component to the player, subscribes to the can's laser and poses both hands;
 * enabling, starting and a finished attachment all run it, so it has to stand repetition. The
 * laser's event locks the can while it is on a menu, and OnUpdate then does nothing.
 */
#include "paint/can/spray_can_player_controller.h"

#include "paint/can/spray_can.h"
#include "paint/menus/paint_menu.h"
#include "paint/surface/paint_texture.h"
#include "paint/surface/paintable_object.h"
#include "platform/scene/type_info.h"
#include "platform/ui/slider.h"
#include "player/hands/attachment.h"
#include "player/hands/hand.h"
#include "player/input/controller.h"
#include "player/phone/phone.h"
#include "player/pointers/ui_laser_pointer.h"
#include "player/rig/player.h"

namespace cw {

REGISTER_COMPONENT(SprayCanPlayerController);

void SprayCanPlayerController::OnStart() {
    Owner().Require<CWVR_HandAttacher>().OnAttachedComplete.Add(this, &SprayCanPlayerController::Setup);
    // The first attachment may be over already.
    Setup();
}

void SprayCanPlayerController::Setup() {
    // The member hides the class of the same name inside this scope, hence cw::.
    SprayCan = Owner().GetInChildren<cw::SprayCan>();
    CWVR_Player& player = *CWVR_Player::Instance();
    player.SprayCanController = this;

    if (UILaserPointer* laser = SprayCan->Owner().GetInChildren<UILaserPointer>()) {
        // Setup repeats, so the earlier subscription goes first; otherwise handlers could pile up.
        laser->OnUIDetectedStateChanged.Remove(this);
        laser->OnUIDetectedStateChanged.Add(this, &SprayCanPlayerController::OnUIDetectedStateChanged);
    } else {
        LogError("UIPointer was not found in child of {}", Owner().Name());
    }

    const Ref<Phone> phone = Phone::Instance();
    const bool phoneIsOut = phone && phone->PhoneRoot->IsActive();
    if (const Ref<CWVR_Hand> hand = player.GetHand(true)) hand->SetPose("Spraying");
    if (const Ref<CWVR_Hand> hand = player.GetHand(false)) hand->SetPose(phoneIsOut ? "Phone" : "Idle");
}

void SprayCanPlayerController::OnUIDetectedStateChanged(bool active) {
    const Ref<CWVR_Player> player = CWVR_Player::Instance();
    if (!SprayCan || !player) return;
    if (active) {
        // OnUpdate skips a locked can and so can't stop a running stroke; it has to end here.
        SprayCan->StopSpraying();
        if (const Ref<CWVR_Controller_Base> controller = player->GetController(true)) controller->Vibrate(0, 0);
    }
    SprayCan->SetLocked(active);
}

void SprayCanPlayerController::OnUpdate() {
    CWVR_Player& player = *CWVR_Player::Instance();
    if (SprayCan->IsLocked() || player.IsPlayerLocked()) return;
    CWVR_Controller_Base& controller = *player.GetController(true);
    // SprayBy leaves the vibration alone at slight pressure, so the release has to still it.
    if (controller.TriggerOneReleased()) {
        controller.Vibrate(0, 0);
        SprayCan->UpdateEffects(0);
        player.EventSystemSetEnabled(true);
    }
    // A stroke that sweeps over a menu must not press its buttons.
    if (controller.TriggerOnePressed()) player.EventSystemSetEnabled(false);
    // Comes before SprayBy, so that a spray in the same update already has the new colour.
    if (controller.ButtonTwoDown()) PickColor();
    SprayBy(controller);
}

void SprayCanPlayerController::PickColor() {
    const PaintTexture* paint = PaintableObject::CurrentPaint();
    if (!paint) return;
    const Vec2 uv = SprayCan->GetRaycastHit().uv2;
    SprayCan->SetPaintColor(paint->GetPaintTexturePixel(uv), paint->GetPaintMaskValue(uv));
}

void SprayCanPlayerController::SprayBy(CWVR_Controller_Base& controller) {
    constexpr float LeastFeltPressure = 0.005f;
    constexpr float FullVibration = 0.1f;
    const Ref<PaintMenu> menu = PaintMenu::Instance();
    if (!menu) return;
    // Half a trigger with the slider at 0.8 gives 0.4, and a vibration of 0.04.
    const float pressure = controller.TriggerOneValue() * menu->PressureSlider->Value();
    // Called at zero pressure too, so the can also hears of a trigger let go.
    SprayCan->Spray(pressure, false);
    if (pressure <= LeastFeltPressure) return;
    controller.Vibrate(1, FullVibration * pressure);
    if (const Ref<CWVR_Hand> hand = CWVR_Player::Instance()->GetHand(true)) hand->SetFloat("Pressure", pressure);
}

}  // namespace cw
