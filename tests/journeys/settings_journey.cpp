/*
 * Changes settings in one run and checks in a second, by the same player, that they were kept.
 */
#include "support/journey.h"

namespace cw {
namespace {

TEST(journey, settings) {
    const Journey journey;
    ASSERT_TRUE(journey.Play("change", {}));
    EXPECT_TRUE(journey.Play("kept", {}));
}

}  // namespace
}  // namespace cw
