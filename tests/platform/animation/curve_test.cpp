/*
 * Checks the key list of an animation curve and the values it gives between and beyond its keys.
 * Keys are sorted by time as they are added, and evaluation joins neighbours by a cubic that
 * respects their tangents, which are flat unless given.
 */
#include "platform/animation/curve.h"

#include <gtest/gtest.h>

namespace cw {
namespace {

TEST(AnimationCurve, KeepsKeysInTimeOrderAndRefusesATakenTime) {
    AnimationCurve curve;
    EXPECT_TRUE(curve.AddKey({.time = 2, .value = 20}));
    EXPECT_TRUE(curve.AddKey({.time = 0, .value = 0}));
    EXPECT_TRUE(curve.AddKey({.time = 1, .value = 10}));
    EXPECT_FALSE(curve.AddKey({.time = 1, .value = 99}));
    ASSERT_EQ(curve.Length(), 3u);
    for (size_t i = 0; i < 3; ++i) EXPECT_EQ(curve.Keys()[i].value, 10.f * i);
    // An index past the end is ignored; index 2 then removes the key at time 2.
    curve.RemoveKey(5);
    curve.RemoveKey(2);
    EXPECT_EQ(curve.Keys().back().time, 1);
}

TEST(AnimationCurve, EasesOutOfAndIntoEveryFlatKeyAndHoldsBeyondThem) {
    AnimationCurve curve;
    EXPECT_EQ(curve.Evaluate(3), 0) << "an empty curve";
    curve.AddKey({.time = 1, .value = 10});
    curve.AddKey({.time = 3, .value = 30});
    // A quarter of the way, at 1.5, the cubic gives 3 * 0.0625 - 2 * 0.015625 = 0.15625, and 10 +
    // 20 * 0.15625 = 13.125.
    const std::pair<float, float> cases[] = {{0, 10},         {1, 10}, {1.5f, 13.125f}, {2, 20},
                                             {2.5f, 26.875f}, {3, 30}, {9, 30}};
    for (const auto& [time, value] : cases) EXPECT_NEAR(curve.Evaluate(time), value, 1e-4f) << "at " << time;
    // Zero slopes make it leave a key slower than a straight line would.
    EXPECT_LT(curve.Evaluate(1.2f), 12);
    EXPECT_GT(curve.Evaluate(2.8f), 28);
}

TEST(AnimationCurve, FollowsTheSlopesOfItsKeys) {
    AnimationCurve curve;
    // Slopes equal to the rise between the keys turn the cubic into a straight line.
    curve.AddKey({.time = 0, .value = 0, .outTangent = 1});
    curve.AddKey({.time = 1, .value = 1, .inTangent = 1});
    for (const float time : {0.1f, 0.5f, 0.9f}) EXPECT_NEAR(curve.Evaluate(time), time, 1e-5f);
}

}  // namespace
}  // namespace cw
