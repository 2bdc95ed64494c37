/*
 * Plays the tour script once with the default setup and expects it to succeed.
 */
#include "support/journey.h"

namespace cw {
namespace {

TEST(journey, tour) {
    const Journey journey;
    EXPECT_TRUE(journey.Play("tour", {}));
}

}  // namespace
}  // namespace cw
