#pragma once

// Where the hands of a player without controllers are. The desk and the scripts share this, so that a script's pictures
// show what a player at a desk sees.

#include "platform/headset/device.h"

namespace cw::SimulatedBody {

inline constexpr float FieldOfViewDegrees = 65;  ///< From the bottom of the view to its top.
inline constexpr float RestingReach = 0.46f;     ///< How far in front of the eyes the main hand is held.
inline constexpr float MenuReach = 0.2f;         ///< The same while it points at the other hand.

/// The hand that holds the tool, `reach` in front of the eyes, pointing straight ahead. The closer it comes to
/// what the player looks at, the nearer it keeps to the line of sight, so that it never sprays from the side.
Pose MainHand(const Pose& head, Side side, float reach, float targetDistance = Infinity);
/// The other hand: at the edge of the view at 0, held up for reading at 1.
Pose OffHand(const Pose& head, Side side, float raised);

/// Where a tool's ray leaves the hand, in the hand's own axes.
Vec3 Muzzle();
/// Turns a hand at `position` so that the ray from its muzzle passes through `target`.
Quat Aim(Vec3 position, Vec3 target, Vec3 up = Axis::Up);

/// Gives the controller its new pose, and the velocities that took it there.
void MoveController(ControllerInput& controller, const Pose& pose, float seconds);

}  // namespace cw::SimulatedBody
