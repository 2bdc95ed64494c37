/*
 * Plays painting scripts in the alley and the workshop, each judged by whether its run succeeds;
 * runs that share a Journey and name no user follow on from each other.
 */
#include "support/journey.h"

namespace cw {
namespace {

TEST(journey, first_wall) {
    const Journey journey;
    EXPECT_TRUE(journey.Play("first_lines", {.level = "Alleyway"}));
    EXPECT_TRUE(journey.Play("cap_sheet", {.level = "Alleyway"}));
}

TEST(journey, paint_tools) {
    const Journey journey;
    EXPECT_TRUE(journey.Play("can_menu", {.level = "Alleyway", .user = "can"}));
    EXPECT_TRUE(journey.Play("finishes", {.level = "Alleyway", .user = "finishes"}));
    // The restart script plays on as the same player, so it is not worth starting once this fails.
    ASSERT_TRUE(journey.Play("paint_menu", {.level = "Alleyway"}));
    EXPECT_TRUE(journey.Play("after_restart", {.level = "Alleyway"}));
}

TEST(journey, capture_painting) {
    EXPECT_TRUE(Journey().Play("workshop", {.level = "PaintWorkshop"}));
}

}  // namespace
}  // namespace cw
