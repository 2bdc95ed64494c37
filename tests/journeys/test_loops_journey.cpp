/*
 * Plays the test_loops script once in the UnitTests level and expects it to succeed.
 */
#include "support/journey.h"

namespace cw {
namespace {

TEST(journey, test_loops) {
    const Journey journey;
    EXPECT_TRUE(journey.Play("test_loops", {.level = "UnitTests"}));
}

}  // namespace
}  // namespace cw
