// Moving the head and the hands, and working the controllers.

#include "app/script/script.h"
#include "platform/headset/simulated_body.h"

namespace cw {
namespace {

// What is set in one frame reaches the game in the next, and has had its effect by the one after.
Routine Settle() {
    co_await NextFrame();
    co_await NextFrame();
}

/// Calls `step` once a frame with a fraction that reaches 1 after `seconds`.
template <class Step>
Routine Over(float seconds, Step step) {
    // Time is added before the test, so the first step already moves. With 0.05 s and frames of
    // 0.02 s the fractions are 0.4 and 0.8, then the loop ends and the call below gives 1. With
    // zero seconds the loop is skipped and only that last call is made.
    for (float elapsed = 0; (elapsed += DeltaTime()) < seconds;) {
        step(elapsed / seconds);
        co_await NextFrame();
    }
    step(1.0f);
    co_await NextFrame();
}

// Takes a world point into the space of the rig, in which the device's poses are kept. The rig is
// looked up on each call, so a rig that has moved or turned is allowed for.
Vec3 NextTrackedPoint(Script& script, Words& words) {
    return script.TrackingSpace().Inverse() * words.NextPoint();
}

Routine Head(Script& script, Words& words) {
    Pose& head = script.Device().next.head;
    if (words.Take("at")) head.position = NextTrackedPoint(script, words);
    // The position is written first, so the head faces the point from its new place, not its old
    // one.
    if (words.Take("facing")) head.rotation = LookRotation(NextTrackedPoint(script, words) - head.position);
    co_await Settle();
}

Routine Hand(Script& script, Words& words) {
    ScriptedDevice& device = script.Device();
    const Side side = words.NextHand();
    if (words.Take("rest")) {
        device.placed[side].reset();
        co_return co_await Settle();
    }

    // The clauses build on `to` in a fixed order. With the rig at the origin and unturned, `at
    // 0,1,0 by 0,0.2,0` ends at 0,1.2,0, and `aiming` is then measured from there. `turned`
    // replaces the rotation that `aiming` gave.
    const Pose from = device.HandPose(side);
    Pose to = from;
    if (words.Take("at")) to.position = NextTrackedPoint(script, words);
    // An offset has a direction but no origin, so only the rotation of the tracking space applies
    // to it.
    if (words.Take("by")) to.position += script.TrackingSpace().Inverse().rotation * words.Next<Vec3>();
    if (words.Take("aiming")) to.rotation = SimulatedBody::Aim(to.position, NextTrackedPoint(script, words));
    if (words.Take("turned")) to.rotation = script.TrackingSpace().Inverse().rotation * words.Next<Quat>();
    // Multiplying on the right rolls the hand about its own forward axis, so it still points where
    // the clauses above aimed it.
    to.rotation = to.rotation * AngleAxis(words.Option("rolled", 0), Axis::Forward);
    // The captured references stay valid because the poses live in this coroutine's frame until
    // Over has finished.
    const auto step = [&](float t) {
        device.placed[side] = Pose{Lerp(from.position, to.position, t), Slerp(from.rotation, to.rotation, t)};
    };
    co_await Over(words.Option("over", 0), step);
}

/// Like a player at a desk: up for reading, or back down.
template <bool Raised>
Routine RaiseOffHand(Script& script, Words&) {
    script.Device().offHandRaised = Raised;
    // Clears the poses that earlier `hand` lines gave to either hand.
    script.Device().placed = {};
    co_await Settle();
}

enum class Control { trigger, grip, one, two, menu, stick };

// Trigger and grip keep the value as it is; for the others anything above zero is a full press, so
// 0.3 presses `one`.
void SetControl(ControllerInput& input, Control control, float value) {
    switch (control) {
        case Control::trigger: input.trigger = value; break;
        case Control::grip: input.grip = value; break;
        case Control::one: input.one = value > 0; break;
        case Control::two: input.two = value > 0; break;
        case Control::menu: input.menu = value > 0; break;
        case Control::stick: input.stickPressed = value > 0; break;
    }
}

// One body serves three words: `hold` only presses, `release` only lets go, and `press` does both,
// settling in between so that the game sees the control down before it comes up. Without a number
// the press is full.
template <bool Down, bool Up>
Routine Work(Script& script, Words& words) {
    ControllerInput& input = script.Device().next.controllers[words.NextHand()];
    const auto control = words.Next<Control>();
    if (Down) {
        SetControl(input, control, words.AtEnd() ? 1 : words.Next<float>());
        co_await Settle();
    }
    if (Up) {
        SetControl(input, control, 0);
        co_await Settle();
    }
}

// The stick stays pushed until another line moves it, whereas `flick` lets it spring back.
Routine Stick(Script& script, Words& words) {
    ControllerInput& input = script.Device().next.controllers[words.NextHand()];
    input.stick = words.Next<Vec2>();
    co_await Settle();
}

Routine Flick(Script& script, Words& words) {
    enum class Direction { left, right, down, up };
    // In the order of Direction, whose value is the index: `down` is 2 and gives {0, -1}.
    // Reordering one without the other swaps the pushes.
    const Vec2 pushes[] = {{-1, 0}, {1, 0}, {0, -1}, {0, 1}};
    ControllerInput& input = script.Device().next.controllers[words.NextHand()];
    input.stick = pushes[static_cast<int>(words.Next<Direction>())];
    co_await Settle();
    input.stick = {};
    co_await Settle();
}

Routine Type(Script& script, Words& words) {
    const auto key = static_cast<size_t>(words.Next<Key>());
    for (const bool down : {true, false}) {
        script.Device().next.keys.set(key, down);
        co_await Settle();
    }
}

Routine Point(Script& script, Words& words) {
    // The quotes keep a name with spaces together as one word when Do splits the new line.
    co_await script.Do(fmt::format("hand main aiming \"{}\"", words.Next()));
    // The `hand` line waits one frame after its last step; these further frames let the aim take
    // effect before a press follows.
    co_await Settle();
}

Routine Click(Script& script, Words& words) {
    const std::string name = words.Next();
    // If the target does not show within ten seconds this throws, so the trigger is never pulled
    // at nothing.
    co_await script.Do(fmt::format("await within 10 visible \"{}\"", name));
    co_await script.Do(fmt::format("point \"{}\"", name));
    co_await script.Do("press main trigger");
}

Routine Focus(Script& script, Words& words) {
    script.Device().next.focused = words.Next<bool>();
    co_await Settle();
}

Routine Connect(Script& script, Words& words) {
    ControllerInput& input = script.Device().next.controllers[words.NextHand()];
    input.connected = words.Next<bool>();
    co_await Settle();
}

// Script::Forget resets what was felt, so a script can ask about a later pulse alone.
Result<void> Pulse(Script& script, Words& words) {
    return HoldsIf(script.Device().felt[words.NextHand()] > 0, "that hand has felt nothing");
}

// Constructing this object enters the words in the shared dictionary during static initialization;
// nothing else needs to refer to it.
const Script::Vocabulary vocabulary{
    {
        {"head", Head},
        {"hand", Hand},
        {"raise", RaiseOffHand<true>},
        {"lower", RaiseOffHand<false>},
        {"hold", Work<true, false>},
        {"release", Work<false, true>},
        {"press", Work<true, true>},
        {"stick", Stick},
        {"flick", Flick},
        {"key", Type},
        {"point", Point},
        {"click", Click},
        {"focused", Focus},
        {"connected", Connect},
    },
    {{"pulse", Pulse}},
};

}  // namespace
}  // namespace cw
