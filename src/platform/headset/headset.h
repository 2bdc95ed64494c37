#pragma once

#include "platform/headset/device.h"
#include "platform/headset/haptic_channel.h"
#include "platform/scene/world.h"

namespace cw {

/// Triggers, grips and stick directions count as buttons once they are past half way.
enum class ControllerButton { One, Two, Menu, Trigger, Grip, Stick, StickUp, StickDown, StickLeft, StickRight, Count };

/// The same however often it is read in a frame.
struct ButtonState {
    bool down = false;
    bool pressed = false;   ///< Went down in this frame.
    bool released = false;  ///< Went up in this frame.

    void Update(bool isDown) { *this = {isDown, isDown && !down, !isDown && down}; }
};

/// The player's head, hands and keys, whichever device they come from.
class Headset : public System {
public:
    /// With a `ScriptedDevice`.
    Headset();
    explicit Headset(std::unique_ptr<HeadsetDevice> device);

    HeadsetDevice& Device() { return *m_device; }
    const DeviceInput& Input() const { return m_input; }
    /// A controller that is not connected is at rest.
    const ControllerInput& Controller(Side side) const { return m_input.controllers[side]; }
    ButtonState Button(Side side, ControllerButton button) const {
        return m_buttons[side][static_cast<size_t>(button)];
    }
    ButtonState Keyboard(Key key) const { return m_keys[static_cast<size_t>(key)]; }
    /// 1 for the left controller, 2 for the right.
    int ConnectedMask() const;

    /// Both from 0 to 1. Lasts until it is set again, but for two seconds at most.
    void SetVibration(Side side, float frequency, float amplitude);
    HapticChannel& Haptics(Side side) { return m_motors[side].clips; }
    void SetFoveation(Foveation level) { m_device->SetFoveation(m_foveation = level); }
    Foveation GetFoveation() const { return m_foveation; }
    /// See `HeadsetDevice::Recenter`.
    void Recenter();

    /// The `TrackedPose` objects have taken their new poses; no component has had its update yet.
    Event<> OnTracked;
    Event<> OnFocusAcquired;
    Event<> OnFocusLost;
    Event<> OnTrackingAcquired;
    Event<> OnTrackingLost;

private:
    friend class TrackedPose;

    struct Motor {
        HapticChannel clips;
        float frequency = 0;
        float amplitude = 0;
        float secondsLeft = 0;
    };

    void OnBeginFrame() override;
    void OnRender() override;
    void UpdateButtons(Side side);

    std::unique_ptr<HeadsetDevice> m_device;
    Foveation m_foveation = Foveation::Off;
    DeviceInput m_input;
    PerSide<std::array<ButtonState, static_cast<size_t>(ControllerButton::Count)>> m_buttons;
    std::array<ButtonState, static_cast<size_t>(Key::Count)> m_keys;
    PerSide<Motor> m_motors;
    Event<> m_posesChanged;
};

/// Keeps its object's local pose at that of the head or a controller.
class TrackedPose : public Component {
public:
    enum class Part { Head, LeftHand, RightHand };

    Part Follows = Part::Head;

    static void Describe(TypeInfo<TrackedPose>& type);

private:
    void OnWake() override;
    void Follow();
};

}  // namespace cw
