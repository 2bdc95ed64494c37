/*
 * Takes a shared piece round between two players and one server: ana shares it, ben plays it, ana
 * takes it back. Then the server stops during another share, and a new one on the same folder and
 * port is asked directly whether anything was left behind.
 */
#include "online/backend/backend_client.h"
#include "platform/formats/image.h"
#include "platform/scene/settings.h"
#include "support/journey.h"
#include "support/test_server.h"

namespace cw {
namespace {

TEST(journey, share_and_play) {
    const Journey journey;
    auto server = std::make_unique<ServerProcess>(journey.Folder());
    const Journey::Setup ana{.level = "Alleyway", .user = "ana", .server = server->Address()};
    Journey::Setup ben = ana;
    ben.level = "StartScreen";
    ben.user = "ben";

    ASSERT_TRUE(journey.Play("share", ana));
    ASSERT_TRUE(journey.Play("browse", ben));
    // Exact equality, so the way through the server may not change a single pixel.
    EXPECT_TRUE(*ReadImage(journey.Folder() / "played.png") == *ReadImage(journey.Folder() / "painted.png"));
    ASSERT_TRUE(journey.Play("take_back", ana));

    Process sharing = journey.Start("share_offline", ana);
    ASSERT_TRUE(journey.AwaitSignal("ready", sharing));
    const int port = server->Port();
    // Gone before the script hears "stopped", so what it does next meets no server.
    server.reset();
    journey.Signal("stopped");
    ASSERT_TRUE(Journey::Finish(sharing));

    const ServerProcess again(journey.Folder(), port);
    TestWorld world;
    Service<Settings>().Set("Server", again.Address());
    // Empty only if the first share was taken back and the offline one never arrived.
    EXPECT_EQ(world.Await(ChromwallMongoDB::GetAsync("chromwall", "artworkQuest")), Documents());
}

}  // namespace
}  // namespace cw
