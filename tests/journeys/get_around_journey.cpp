/*
 * Plays the same tour twice, with a change of hands in between.
 */
#include "support/journey.h"

namespace cw {
namespace {

TEST(journey, get_around) {
    const Journey journey;
    ASSERT_TRUE(journey.Play("tour", {}));
    ASSERT_TRUE(journey.Play("change_hands", {}));
    EXPECT_TRUE(journey.Play("tour", {}));
}

}  // namespace
}  // namespace cw
