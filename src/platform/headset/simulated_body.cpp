/*
 * Places a player's hands by the head's pose and turns changes of pose into controller velocities.
 * Hands are laid out for the right side, mirrored for the left, then carried along by the head.
 */
#include "platform/headset/simulated_body.h"

namespace cw::SimulatedBody {
namespace {

// For a right hand, relative to the head.
const Pose LoweredOffHand{{0.27f, -0.25f, 0.42f}, Euler({-50, -10, 12})};
const Pose RaisedOffHand{{0.075f, -0.005f, 0.235f}, Euler({0, 10, 0})};
const Vec2 MainHandOffset{0.2f, -0.27f};
constexpr float FullOffsetGap = 0.5f;  // Metres between the hand and its target.

Pose OnSide(const Pose& right, Side side) {
    if (side == Side::Right) return right;
    const Quat& q = right.rotation;
    return {right.position * Vec3(-1, 1, 1), Quat(q.w, q.x, -q.y, -q.z)};
}

}  // namespace

Pose MainHand(const Pose& head, Side side, float reach, float targetDistance) {
    // With a reach of 0.46, a target 0.71 away gives 0.5: halfway from the offset that puts the
    // muzzle on the line of sight to the full one.
    const Vec2 offset = Lerp(-Vec2(Muzzle()), MainHandOffset, (targetDistance - reach) / FullOffsetGap);
    return head * OnSide({Vec3(offset, reach)}, side);
}

Pose OffHand(const Pose& head, Side side, float raised) {
    const float t = glm::smoothstep(0.0f, 1.0f, raised);
    Pose lowered = head * OnSide(LoweredOffHand, side);
    // It points upwards however the head nods, which is what keeps the paint menu shut.
    lowered.rotation = Euler({0, EulerAngles(head.rotation).y, 0}) * OnSide(LoweredOffHand, side).rotation;
    const Pose reading = head * OnSide(RaisedOffHand, side);
    return {Lerp(lowered.position, reading.position, t), Slerp(lowered.rotation, reading.rotation, t)};
}

Vec3 Muzzle() {
    return {0, 0.105f, 0};
}

Quat Aim(Vec3 position, Vec3 target, Vec3 up) {
    // At least the muzzle's height, or the ratio below could pass 1, where asin has no value.
    const float distance = std::max(glm::distance(position, target), Muzzle().y);
    const float dipDegrees = glm::degrees(std::asin(Muzzle().y / distance));
    return LookRotation(target - position, up) * AngleAxis(dipDegrees, Axis::Right);
}

void MoveController(ControllerInput& controller, const Pose& pose, float seconds) {
    Quat turn = pose.rotation * glm::conjugate(controller.pose.rotation);
    // Both signs mean the same turn; this one goes the short way round.
    if (turn.w < 0) turn = -turn;
    controller.velocity = (pose.position - controller.pose.position) / seconds;
    // For a small turn the vector part is the axis times half the angle, hence the 2.
    controller.angularVelocity = Vec3(turn.x, turn.y, turn.z) * (2 / seconds);
    controller.pose = pose;
}

}  // namespace cw::SimulatedBody
