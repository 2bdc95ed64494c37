/*
 * Kills the server while the game's radio is on; the game must still finish its script.
 */
#include "support/journey.h"
#include "support/test_server.h"

namespace cw {
namespace {

TEST(journey, boombox) {
    const Journey journey;
    ServerProcess server(journey.Folder());
    Process game = journey.Start("boombox", {.level = "StorageRoom", .server = server.Address(), .realTime = true});
    ASSERT_TRUE(journey.AwaitSignal("radio_on", game));
    server.Kill();
    // Sent only after the kill, so the signal is never ahead of the fact.
    journey.Signal("server_gone");
    EXPECT_TRUE(Journey::Finish(game));
}

}  // namespace
}  // namespace cw
