#pragma once

#include <optional>

#include "platform/headset/device.h"
#include "platform/headset/flat_view.h"

namespace cw {

/// A player whom a script or a test moves. What is set here is what the game sees in its next frame.
class ScriptedDevice : public HeadsetDevice {
public:
    /// With a window, the player can be watched.
    explicit ScriptedDevice(Window* window = nullptr);

    /// The head, buttons and keys. The controllers' poses and velocities come from the members below.
    DeviceInput next;
    /// A hand with a pose here stays there in tracking space; one without is carried along with the head.
    PerSide<std::optional<Pose>> placed;
    Side mainHand = Side::Right;
    bool offHandRaised = false;

    /// The strongest vibration of each hand since this was last zeroed.
    PerSide<float> felt;

    Pose HandPose(Side side) const;

    void Poll(DeviceInput& input) override;
    void Present() override;
    void Vibrate(Side side, float frequency, float amplitude) override;
    void Recenter(DeviceInput& input) override;

private:
    Window* m_window;
    std::optional<WindowView> m_view;
};

}  // namespace cw
