#include "support/journey.h"

namespace cw {
namespace {

// Ten minutes of random input in all, from the bunker, a level and a bundle's level, keeping one player's pieces: the
// second visit to the alley opens what the first one saved.
TEST(journey, monkey) {
    const Journey journey;
    for (const char* level : {"StartScreen", "Alleyway", "BundleLevel", "Alleyway"}) {
        EXPECT_TRUE(journey.Play("wander", {.level = level})) << level;
    }
}

}  // namespace
}  // namespace cw
