/*
 * Answers what a controller's buttons, triggers and stick are doing, and finds the controller that
 * belongs to an object. The header's button queries go through the virtual State, so the headset
 * and PC classes differ mainly in how they map an Input to a key or button. An Input that a class
 * does not map reads as an empty ButtonState. The lookups climb the object tree, and vibration
 * hangs on one static flag that the controllers share.
 */
#include "player/input/controller.h"

#include "platform/scene/type_info.h"
#include "player/hands/hand.h"
#include "player/rig/player.h"

namespace cw {

void CWVR_Controller_Base::Describe(TypeInfo<CWVR_Controller_Base>& type) {
    type.Field("m_IsPrimary", &CWVR_Controller_Base::m_IsPrimary);
}

void CWVR_Controller_Base::Init() {
    // Without a stored preference the default of 1 leaves vibration as it is. This only ever
    // switches the shared flag off, so a stored 0 also undoes an earlier ToggleVibration when
    // another controller starts.
    if (Prefs().GetInt("VIBRATION_ENABLED", 1) == 0) m_VibrationEnabled = false;
}

CWVR_Hand* CWVR_Controller_Base::GetHand() const {
    return Owner().GetInChildren<CWVR_Hand>();
}

CWVR_Controller_Base* CWVR_Controller_Base::GetOppositeController(const CWVR_Controller_Base& controller) {
    const Ref<CWVR_Player> player = CWVR_Player::Instance();
    // Needs a living player, which is dereferenced at once. The right controller has m_IsPrimary
    // set and so gets the left one back.
    return controller.m_IsPrimary ? player->m_LeftController : player->m_RightController;
}

CWVR_Controller_Base* CWVR_Controller_Base::GetControllerInParent(const Object& object, bool opposite) {
    // An object without a parent gives null.
    CWVR_Controller_Base* found = object.Parent() ? RecurseUpwardsForController(*object.Parent()) : nullptr;
    // The opposite is looked up only when a controller was found, as GetOppositeController takes a
    // reference; otherwise the null is passed on.
    return found && opposite ? GetOppositeController(*found) : found;
}

CWVR_Controller_Base* CWVR_Controller_Base::RecurseUpwardsForController(const Object& object) {
    return object.GetInParents<CWVR_Controller_Base>();
}

CWVR_Controller_Base* CWVR_Controller_Base::GetController(const Object& object) {
    CWVR_Controller_Base* found = RecurseUpwardsForController(object);
    // The error does not stop the call: null is still returned, so callers have to check for it.
    if (!found) LogError("Controller was not found in parent of {}", object.Name());
    return found;
}

void CWVR_Controller_Headset::Describe(TypeInfo<CWVR_Controller_Headset>& type) {
    type.Base<CWVR_Controller_Base>().Field("RuntimeController", &CWVR_Controller_Headset::RuntimeController);
}

void CWVR_Controller_Headset::Vibrate(float frequency, float amplitude) {
    if (m_VibrationEnabled) Service<Headset>().SetVibration(RuntimeController, frequency, amplitude);
}

ButtonState CWVR_Controller_Headset::State(Input input) const {
    const auto read = [&](ControllerButton button) { return Service<Headset>().Button(RuntimeController, button); };
    switch (input) {
        case Input::ButtonOne: return read(ControllerButton::One);
        case Input::ButtonTwo: return read(ControllerButton::Two);
        case Input::ButtonMenu: return read(ControllerButton::Menu);
        case Input::TriggerOne: return read(ControllerButton::Trigger);
        case Input::TriggerTwo: return read(ControllerButton::Grip);
        case Input::ThumbstickRight: return read(ControllerButton::StickRight);
        case Input::ThumbstickDirDown: return read(ControllerButton::StickDown);
        case Input::ThumbstickDirUp: return read(ControllerButton::StickUp);
        case Input::ThumbstickButton: return read(ControllerButton::Stick);
        // MenuButton, ButtonThree and ButtonFour end here. MenuButton is a different input from
        // ButtonMenu, which is read above.
        default: return {};
    }
}

REGISTER_COMPONENT(CWVR_Controller_Headset);

ButtonState CWVR_Controller_PC::State(Input input) const {
    switch (input) {
        case Input::MenuButton: return Service<Headset>().Keyboard(Key::Space);
        // TriggerOneValue builds on this state, so the mouse button gives a trigger value of 1 or
        // 0 with nothing between.
        case Input::TriggerOne: return Service<Headset>().Keyboard(Key::MouseLeft);
        default: return {};
    }
}

REGISTER_COMPONENT(CWVR_Controller_PC);

}  // namespace cw
