#include <csignal>

#include "support/journey.h"
#include "support/virtual_display.h"

namespace cw {
namespace {

/// Whether the game ended of itself within a minute, which is far more than it takes to leave.
bool EndsOfItself(Process& game) {
    for (int tenths = 0; tenths < 600; ++tenths) {
        if (!game.IsRunning()) return true;
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
    }
    return false;
}

TEST(journey, ending) {
    const Journey journey;
    for (const int signal : {SIGTERM, SIGINT}) {
        const std::string user = signal == SIGTERM ? "terminated" : "interrupted";
        std::filesystem::remove(journey.Folder() / "arrived.signal");
        Process game = journey.Start("told", {.level = "Alleyway", .user = user});
        ASSERT_TRUE(journey.AwaitSignal("arrived", game));
        game.Signal(signal);
        ASSERT_TRUE(EndsOfItself(game)) << user << ": the game did not end when told to";
        EXPECT_TRUE(Journey::Finish(game)) << user;
    }

    // A display that goes away under the game ends it, where presenting to it would never come back.
    auto display = std::make_unique<VirtualDisplay>(journey.Folder());
    Process windowed = journey.Start(
        "display_gone",
        {.level = "Alleyway", .user = "windowed", .headless = false, .environment = {display->Variable()}});
    ASSERT_TRUE(journey.AwaitSignal("shown", windowed));
    display.reset();
    ASSERT_TRUE(EndsOfItself(windowed)) << "the game went on without its display";
    EXPECT_TRUE(Journey::Finish(windowed));
    EXPECT_THAT(windowed.Output(), testing::HasSubstr("The display has gone away"));
}

}  // namespace
}  // namespace cw
