#include "platform/headset/openxr_call.h"
#include "support/test_world.h"

namespace cw {
namespace {

using namespace OpenXr;

XrVector3f Raw(Vec3 v) {
    return {v.x, v.y, v.z};
}

XrQuaternionf Raw(Quat q) {
    return {q.x, q.y, q.z, q.w};
}

// The runtime's turns about its axes, and what they must do to a point ahead of the player.
TEST(OpenXrAxes, TurnThePlayersWorldAsTheRuntimeTurnsItsOwn) {
    const Vec3 ahead{0.3f, 1.2f, -2};  // In the runtime's axes, where ahead is -z.
    for (const Vec3& axis : {Vec3(1, 0, 0), Vec3(0, 1, 0), Vec3(0, 0, 1), glm::normalize(Vec3(1, 2, -3))}) {
        const Quat turn = glm::angleAxis(0.7f, axis);
        const Vec3 expected = FromRuntime(Raw(turn * ahead));
        EXPECT_LT(glm::distance(FromRuntime(Raw(turn)) * FromRuntime(Raw(ahead)), expected), 1e-5f);
    }
    // A quarter turn about +y is a turn to the left in both: what was ahead is then on the left, at -x.
    const Vec3 turnedLeft = FromRuntime(Raw(glm::angleAxis(glm::radians(90.0f), Vec3(0, 1, 0)))) * Axis::Forward;
    EXPECT_LT(glm::distance(turnedLeft, -Axis::Right), 1e-5f);
}

TEST(OpenXrAxes, PosesGoBothWays) {
    const Pose pose{{0.1f, 1.6f, 0.4f}, glm::normalize(Quat(0.9f, 0.1f, -0.3f, 0.2f))};
    const Pose back = FromRuntime(ToRuntime(pose));
    EXPECT_LT(glm::distance(back.position, pose.position), 1e-6f);
    EXPECT_GT(std::abs(glm::dot(back.rotation, pose.rotation)), 1 - 1e-6f);
}

// An angular velocity held for a moment must turn the hand as the runtime's own turn does.
TEST(OpenXrAxes, AngularVelocityTurnsTheWayTheHandTurns) {
    const Vec3 rate{0.5f, -2, 1.5f};  // Radians per second, in the runtime's axes.
    const float seconds = 0.01f;
    const Quat runtimeTurn = glm::angleAxis(glm::length(rate) * seconds, glm::normalize(rate));
    const Vec3 gameRate = AxialFromRuntime(Raw(rate));
    const Quat gameTurn = glm::angleAxis(glm::length(gameRate) * seconds, glm::normalize(gameRate));
    EXPECT_GT(std::abs(glm::dot(gameTurn, FromRuntime(Raw(runtimeTurn)))), 1 - 1e-6f);
}

}  // namespace
}  // namespace cw
