#pragma once

#include <functional>
#include <memory>
#include <string>

#include "platform/headset/flat_view.h"
#include "platform/headset/simulated_body.h"

namespace cw {

/// What the desk cannot know by itself. Rays are in the world; a distance is infinite where there is nothing.
struct DeskSurroundings {
    std::function<Side()> mainHand;
    /// The other hand shows something to read, and so comes up by itself.
    std::function<bool()> isOffHandInUse;
    /// To the first wall or menu, for the main hand to point at.
    std::function<float(const Ray&)> distanceToTarget;
    /// To the first thing that cannot be walked through.
    std::function<float(const Ray&)> distanceToObstacle;
};

/// A head and two hands played with keyboard and mouse. The mouse turns the head, and the main hand points at the
/// middle of the view; while the other hand is raised, the mouse is free and the main hand points at it.
class DeskDevice : public HeadsetDevice {
public:
    DeskDevice(Window& window, DeskSurroundings surroundings);

    static std::string KeyGuide();

    void Poll(DeviceInput& input) override;
    void Present() override { m_view.Show(); }
    void Recenter(DeviceInput& input) override;

private:
    /// The scan codes of the keys, followed by the mouse buttons.
    using Switches = std::bitset<520>;

    void ReadEvents(DeviceInput& input);
    void ReadControls(DeviceInput& input) const;
    void HoldMouse(DeviceInput& input, float seconds);
    void Walk(Pose& head, float seconds);
    void PlaceHands(DeviceInput& input, float seconds);
    float KeyAxis(int negative, int positive) const;
    /// The mouse turns the head.
    bool IsLooking() const { return m_focused && m_mouseTaken && !m_raiseWanted; }

    Window& m_window;
    WindowView m_view;
    DeskSurroundings m_surroundings;
    Switches m_held;
    Switches m_down;  ///< Those held, and those that were tapped since the last frame.
    Vec2 m_look;      ///< Pitch and yaw in degrees.
    Vec3 m_velocity;
    float m_reach = SimulatedBody::RestingReach;
    float m_easedReach = m_reach;
    float m_roll = 0;
    float m_raised = 0;
    float m_targetNearness = 0.5f;  ///< One over the distance that the main hand points at.
    bool m_raiseWanted = false;
    bool m_offHandWasInUse = false;
    bool m_mouseTaken = true;
    bool m_focused = true;
    Vec2 m_pointer{0.5f};  ///< Where the mouse was over this window, from its top left, while the other hand is raised.
};

}  // namespace cw
