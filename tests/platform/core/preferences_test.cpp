/*
 * Checks that preferences outlast a killed process and that a file that cannot be read as
 * preferences is moved aside, not lost.
 */
#include <csignal>

#include "support/test_world.h"

namespace cw {
namespace {

TEST(Preferences, SurviveAKill) {
    const TempFolder folder;
    const auto playAndDie = [&] {
        World world({.dataFolder = folder.Get()});
        Prefs().SetString("Hand", "true");
        Prefs().SetInt("Level", 2);
        Prefs().SetFloat("Volume", 1);
        world.RunFrame();
        world.RunFrame();
        // SIGKILL cannot be caught, so no destructor or exit handler gets to save anything; the
        // values must be on disk by now.
        std::raise(SIGKILL);
    };
    EXPECT_EXIT(playAndDie(), testing::KilledBySignal(SIGKILL), "");

    const Preferences kept(folder / "preferences.json");
    EXPECT_EQ(kept.GetString("Hand"), "true");
    EXPECT_EQ(kept.GetInt("Level"), 2);
    EXPECT_EQ(kept.GetFloat("Volume"), 1);
    // The value was stored as a float, so a request for an int gets the fallback.
    EXPECT_EQ(kept.GetInt("Volume", -1), -1);
}

TEST(Preferences, ADamagedFileIsKeptAside) {
    const TempFolder folder;
    ASSERT_TRUE(WriteFileAtomically(folder / "prefs", AsBytes("{\"Hand\": \"tr")));
    Preferences(folder / "prefs").SetInt("Level", 1);
    EXPECT_EQ(Preferences(folder / "prefs").GetInt("Level"), 1);
    EXPECT_EQ(AsText(*ReadFile(folder / "prefs.broken")), "{\"Hand\": \"tr");
}

}  // namespace
}  // namespace cw
