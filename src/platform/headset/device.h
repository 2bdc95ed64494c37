#pragma once

#include <array>
#include <bitset>

#include "platform/core/math.h"

namespace cw {

enum class Side { Left, Right };

inline constexpr std::array BothSides{Side::Left, Side::Right};

constexpr Side Opposite(Side side) {
    return side == Side::Left ? Side::Right : Side::Left;
}

/// One `T` for each hand.
template <class T>
struct PerSide {
    T left{}, right{};

    T& operator[](Side side) { return side == Side::Left ? left : right; }
    const T& operator[](Side side) const { return side == Side::Left ? left : right; }
};

/// The keys that components read. The desk's own controls keep clear of them.
enum class Key { Space, Up, Down, Left, Right, R, C, M, LeftBracket, RightBracket, Minus, Equals, MouseLeft, Count };

enum class Foveation { Off, Low, Medium, High, HighTop };

/// Poses and velocities are in tracking space, whose origin is on the floor. A controller points along its z.
struct ControllerInput {
    bool connected = true;
    Pose pose;
    Vec3 velocity;
    Vec3 angularVelocity;  ///< Radians per second.
    float trigger = 0;
    float grip = 0;
    Vec2 stick;
    bool one = false;
    bool two = false;
    bool menu = false;
    bool stickPressed = false;
};

/// Everything that the player is doing at one moment.
struct DeviceInput {
    Pose head{{0, 1.65f, 0}};
    PerSide<ControllerInput> controllers;
    std::bitset<static_cast<size_t>(Key::Count)> keys;
    Vec2 mouse{0.5f};  ///< From (0, 0) at the window's lower left to (1, 1).
    bool focused = true;
    bool tracked = true;
    bool paused = false;
};

/// What the player plays on: a headset, a desk or a script. `Headset` calls `Poll` before anything else in a frame and
/// `Present` after its late updates, always in pairs and on the main thread. A device that is lost, or that the player
/// closes, asks the world to quit.
class HeadsetDevice {
public:
    virtual ~HeadsetDevice() = default;

    /// `input` holds the previous frame's values.
    virtual void Poll(DeviceInput& input) = 0;
    /// Shows the main camera's view.
    virtual void Present() = 0;
    /// Called every frame with what the motor should be doing until the next; both values are from 0 to 1.
    virtual void Vibrate(Side /*side*/, float /*frequency*/, float /*amplitude*/) {}
    virtual void SetFoveation(Foveation /*level*/) {}
    /// Puts a simulated body back in the middle of the tracking space, facing forward. A real one stays where it is.
    virtual void Recenter(DeviceInput& /*input*/) {}
};

}  // namespace cw
