/*
 * Turns a device's raw input into per-frame button edges, events and tracked poses, and sends
 * vibration back. At the start of a frame the device is polled, buttons are settled and the
 * tracked objects move before OnTracked tells the rest. At rendering, set vibration and haptic
 * clips are mixed for each hand, and then the device presents. Both halves share the stored input
 * and the motors.
 */
#include "platform/headset/headset.h"

#include "platform/headset/scripted_device.h"
#include "platform/render/stage.h"
#include "platform/scene/type_info.h"

namespace cw {
namespace {

// Apart, so that a finger resting at the threshold does not chatter.
constexpr float PressAbove = 0.55f;
constexpr float ReleaseBelow = 0.45f;

constexpr float LongestVibrationSeconds = 2;

}  // namespace

Headset::Headset() : Headset(std::make_unique<ScriptedDevice>()) {}

Headset::Headset(std::unique_ptr<HeadsetDevice> device) : m_device(std::move(device)) {
    // Systems render in the order of their coming: the cameras' pictures that the head's views show come first.
    Service<Stage>();
}

int Headset::ConnectedMask() const {
    return (Controller(Side::Left).connected ? 1 : 0) | (Controller(Side::Right).connected ? 2 : 0);
}

void Headset::SetVibration(Side side, float frequency, float amplitude) {
    m_motors[side].frequency = frequency;
    m_motors[side].amplitude = amplitude;
    m_motors[side].secondsLeft = LongestVibrationSeconds;
}

void Headset::Recenter() {
    m_device->Recenter(m_input);
    m_posesChanged.Raise();
}

void Headset::OnBeginFrame() {
    // Poll overwrites the input in place, so a copy is needed to notice what changed.
    const DeviceInput before = m_input;
    m_device->Poll(m_input);
    // Buttons are settled before the events below, so that a handler sees this frame's presses.
    for (const Side side : BothSides) UpdateButtons(side);
    for (size_t key = 0; key < m_keys.size(); ++key) m_keys[key].Update(m_input.keys[key]);

    if (m_input.paused != before.paused) World::Current().SetPaused(m_input.paused);
    if (m_input.focused != before.focused) (m_input.focused ? OnFocusAcquired : OnFocusLost).Raise();
    if (m_input.tracked != before.tracked) (m_input.tracked ? OnTrackingAcquired : OnTrackingLost).Raise();
    m_posesChanged.Raise();
    OnTracked.Raise();
}

void Headset::UpdateButtons(Side side) {
    ControllerInput& input = m_input.controllers[side];
    // Everything but the pose goes back to rest: a held button counts as released in this frame,
    // and the hand does not jump to the origin.
    if (!input.connected) input = {.connected = false, .pose = input.pose};

    const auto update = [&](ControllerButton button, float value) {
        ButtonState& state = m_buttons[side][static_cast<size_t>(button)];
        // A value of 0.5 keeps a pressed button down but does not press one that is up.
        state.Update(value > (state.down ? ReleaseBelow : PressAbove));
    };
    using enum ControllerButton;
    update(One, input.one);
    update(Two, input.two);
    update(Menu, input.menu);
    update(Trigger, input.trigger);
    update(Grip, input.grip);
    update(Stick, input.stickPressed);
    update(StickUp, input.stick.y);
    update(StickDown, -input.stick.y);
    update(StickLeft, -input.stick.x);
    update(StickRight, input.stick.x);
}

void Headset::OnRender() {
    const float seconds = World::Current().GetClock().UnscaledDelta();
    for (const Side side : BothSides) {
        Motor& motor = m_motors[side];
        motor.secondsLeft -= seconds;
        const float steady = motor.secondsLeft > 0 ? motor.amplitude : 0;
        const float pulse = motor.clips.Advance(seconds);
        // The stronger of the two wins, and a clip plays at the full frequency. With both at 0 the
        // device is still told, which ends a vibration.
        m_device->Vibrate(side, pulse > steady ? 1 : motor.frequency, std::max(pulse, steady));
    }
    m_device->Present();
}

void TrackedPose::Describe(TypeInfo<TrackedPose>& type) {
    type.Field("Follows", &TrackedPose::Follows);
}

void TrackedPose::OnWake() {
    Service<Headset>().m_posesChanged.Add(this, &TrackedPose::Follow);
    // Takes a pose at once, without waiting for the next frame to raise the event.
    Follow();
}

void TrackedPose::Follow() {
    const DeviceInput& input = Service<Headset>().Input();
    const Side side = Follows == Part::LeftHand ? Side::Left : Side::Right;
    Owner().SetLocalPose(Follows == Part::Head ? input.head : input.controllers[side].pose);
}

REGISTER_COMPONENT(TrackedPose);

}  // namespace cw
