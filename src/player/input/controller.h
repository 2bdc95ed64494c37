#pragma once

#include "platform/headset/headset.h"

namespace cw {

class CWVR_Hand;

/// One hand's controller. Of each button, `Down` means held now, `Pressed` went down in this frame and `Released` went
/// up in this frame. This base answers that nothing is pressed and nothing moves.
class CWVR_Controller_Base : public Component {
public:
    /// The physical right controller, whichever hand the player prefers.
    bool m_IsPrimary = true;
    static inline bool m_VibrationEnabled = true;

    static void Describe(TypeInfo<CWVR_Controller_Base>& type);

    /// Switches vibration off when the preferences say so.
    void Init();
    static void ToggleVibration() { m_VibrationEnabled = !m_VibrationEnabled; }

    bool MenuButtonDown() const { return State(Input::MenuButton).down; }
    bool MenuButtonPressed() const { return State(Input::MenuButton).pressed; }
    bool MenuButtonReleased() const { return State(Input::MenuButton).released; }
    bool ButtonOneDown() const { return State(Input::ButtonOne).down; }
    bool ButtonOnePressed() const { return State(Input::ButtonOne).pressed; }
    bool ButtonOneReleased() const { return State(Input::ButtonOne).released; }
    bool ButtonTwoDown() const { return State(Input::ButtonTwo).down; }
    bool ButtonTwoPressed() const { return State(Input::ButtonTwo).pressed; }
    bool ButtonTwoReleased() const { return State(Input::ButtonTwo).released; }
    bool ButtonMenuDown() const { return State(Input::ButtonMenu).down; }
    bool ButtonMenuPressed() const { return State(Input::ButtonMenu).pressed; }
    bool ButtonMenuReleased() const { return State(Input::ButtonMenu).released; }
    bool ButtonThreeDown() const { return State(Input::ButtonThree).down; }
    bool ButtonThreePressed() const { return State(Input::ButtonThree).pressed; }
    bool ButtonThreeReleased() const { return State(Input::ButtonThree).released; }
    bool ButtonFourDown() const { return State(Input::ButtonFour).down; }
    bool ButtonFourPressed() const { return State(Input::ButtonFour).pressed; }
    bool ButtonFourReleased() const { return State(Input::ButtonFour).released; }
    bool TriggerOneDown() const { return State(Input::TriggerOne).down; }
    bool TriggerOnePressed() const { return State(Input::TriggerOne).pressed; }
    bool TriggerOneReleased() const { return State(Input::TriggerOne).released; }
    bool TriggerTwoDown() const { return State(Input::TriggerTwo).down; }
    bool TriggerTwoPressed() const { return State(Input::TriggerTwo).pressed; }
    bool TriggerTwoReleased() const { return State(Input::TriggerTwo).released; }
    bool ThumbstickRightDown() const { return State(Input::ThumbstickRight).down; }
    bool ThumbstickRightPressed() const { return State(Input::ThumbstickRight).pressed; }
    bool ThumbstickRightReleased() const { return State(Input::ThumbstickRight).released; }
    bool ThumbstickDirDownDown() const { return State(Input::ThumbstickDirDown).down; }
    bool ThumbstickDirDownPressed() const { return State(Input::ThumbstickDirDown).pressed; }
    bool ThumbstickDirDownReleased() const { return State(Input::ThumbstickDirDown).released; }
    bool ThumbstickDirUpDown() const { return State(Input::ThumbstickDirUp).down; }
    bool ThumbstickDirUpPressed() const { return State(Input::ThumbstickDirUp).pressed; }
    bool ThumbstickDirUpReleased() const { return State(Input::ThumbstickDirUp).released; }
    bool ThumbstickButtonPressed() const { return State(Input::ThumbstickButton).pressed; }

    virtual float TriggerOneValue() const { return 0; }
    virtual float TriggerTwoValue() const { return 0; }
    virtual Vec2 ThumbstickValue() const { return {}; }
    /// In tracking space.
    virtual Vec3 GetLinearVelocity() const { return {}; }
    virtual Vec3 GetAngularVelocity() const { return {}; }
    virtual void Vibrate(float /*frequency*/, float /*amplitude*/) {}

    CWVR_Hand* GetHand() const;

    static CWVR_Controller_Base* GetOppositeController(const CWVR_Controller_Base& controller);
    /// The nearest one above `object`, not counting the object itself; with `opposite`, that one's opposite.
    static CWVR_Controller_Base* GetControllerInParent(const Object& object, bool opposite = false);
    /// The nearest one on `object` or above it.
    static CWVR_Controller_Base* RecurseUpwardsForController(const Object& object);
    /// The same, but logs an error when there is none.
    static CWVR_Controller_Base* GetController(const Object& object);

protected:
    enum class Input {
        MenuButton,
        ButtonOne,
        ButtonTwo,
        ButtonMenu,
        ButtonThree,
        ButtonFour,
        TriggerOne,
        TriggerTwo,
        ThumbstickRight,
        ThumbstickDirDown,
        ThumbstickDirUp,
        ThumbstickButton,
    };

    virtual ButtonState State(Input) const { return {}; }
};

/// Reads a controller of the headset, or of whatever stands in for it.
class CWVR_Controller_Headset : public CWVR_Controller_Base {
public:
    Side RuntimeController = Side::Right;

    static void Describe(TypeInfo<CWVR_Controller_Headset>& type);

    float TriggerOneValue() const override { return Current().trigger; }
    float TriggerTwoValue() const override { return Current().grip; }
    Vec2 ThumbstickValue() const override { return Current().stick; }
    Vec3 GetLinearVelocity() const override { return Current().velocity; }
    Vec3 GetAngularVelocity() const override { return Current().angularVelocity; }
    void Vibrate(float frequency, float amplitude) override;

private:
    void OnStart() override { Init(); }
    ButtonState State(Input input) const override;
    const ControllerInput& Current() const { return Service<Headset>().Controller(RuntimeController); }
};

/// The space key for a menu button and the left mouse button for a trigger, and nothing else.
class CWVR_Controller_PC : public CWVR_Controller_Base {
public:
    float TriggerOneValue() const override { return TriggerOneDown() ? 1 : 0; }

private:
    ButtonState State(Input input) const override;
};

}  // namespace cw
