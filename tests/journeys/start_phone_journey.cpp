/*
 * Plays one script through the phone's pages with the default setup and expects it to succeed.
 */
#include "support/journey.h"

namespace cw {
namespace {

TEST(journey, start_phone) {
    EXPECT_TRUE(Journey().Play("pages", {}));
}

}  // namespace
}  // namespace cw
