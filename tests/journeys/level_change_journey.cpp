#include "online/backend/backend_client.h"
#include "platform/formats/image.h"
#include "platform/scene/settings.h"
#include "support/journey.h"
#include "support/test_server.h"

namespace cw {
namespace {

constexpr std::string_view AliceId = "717171";
constexpr std::string_view BobId = "727272";

Journey::Setup InAlicesAlley(const Journey& journey, const std::string& user, std::string_view id,
                             const std::string& server) {
    journey.SetUserId(user, id);
    return Journey::InRealm("Alleyway", user, server, AliceId);
}

/// Each is in the other's crew, as two players who have crewed up before.
void MakeCrew(const std::string& server) {
    TestWorld world;
    Service<Settings>().Set("Server", server);
    for (const auto& [list, mate, name] : {std::tuple{BobId, AliceId, "alice"}, std::tuple{AliceId, BobId, "bob"}}) {
        const Document entry{{"UserID", std::string(mate)}, {"Username", name}, {"ProfileUrl", ""}};
        ASSERT_TRUE(world.Await(ChromwallMongoDB::ReplaceAsync("crew", std::string(list), entry, entry)));
    }
}

// Bob changes level from the phone while he plays in rooms: each time he must land in the room of the level he picked,
// in the realm he picked it for, and never take the room of the level he left along with him.
TEST(journey, level_change) {
    const Journey journey;
    const ServerProcess server(journey.Folder());
    MakeCrew(server.Address());

    Process alice = journey.Start("alice", InAlicesAlley(journey, "alice", AliceId, server.Address()));
    ASSERT_TRUE(journey.AwaitSignal("a_in", alice));
    Process bob = journey.Start("bob", InAlicesAlley(journey, "bob", BobId, server.Address()));
    for (Process* player : {&alice, &bob}) EXPECT_TRUE(Journey::Finish(*player));

    // What Bob sprayed on the roof stayed on the roof.
    const Result<Image> alley = ReadImage(journey.Folder() / "alley_after_roof.png");
    ASSERT_TRUE(alley);
    int painted = 0;
    for (int y = 0; y < alley->height; ++y) {
        for (int x = 0; x < alley->width; ++x) painted += alley->At(x, y).a > 0.1f;
    }
    EXPECT_EQ(painted, 0) << "texels of the roof's strokes reached Alice's alley";
}

}  // namespace
}  // namespace cw
