/*
 * Plays two tutorial scripts, the second with the data folder the first one left.
 */
#include "support/journey.h"

namespace cw {
namespace {

TEST(journey, tutorial) {
    const Journey journey;
    EXPECT_TRUE(journey.Play("left_handed", {}));
    EXPECT_TRUE(journey.Play("skipping", {}));
}

}  // namespace
}  // namespace cw
