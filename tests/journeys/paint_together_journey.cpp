/*
 * Brings up a server and a host, then adds a guest and two more players one at a time, each
 * started only when the one before has signalled, while a fifth plays from start to finish among
 * them. Then everyone leaves, the host last, and the host's player comes back to the same server.
 */
#include "support/journey.h"
#include "support/test_server.h"

namespace cw {
namespace {

constexpr std::string_view HostId = "424242";

/// A player who paints in the host's rooms, by the host's user id.
Journey::Setup InHostsRoom(const std::string& user, const std::string& server) {
    return {.level = "Alleyway",
            .user = user,
            .server = server,
            .realTime = true,
            .arguments = {"--realm", std::string(HostId)}};
}

TEST(journey, paint_together) {
    const Journey journey;
    const ServerProcess server(journey.Folder());
    std::filesystem::create_directories(journey.DataFolder("alice"));
    // The id must be in the host's folder before the game starts, as it is what makes the realm
    // given to every player the host's own.
    WriteFileAtomically(journey.DataFolder("alice") / "user_id.txt", AsBytes(HostId)).OrThrow();

    Process host = journey.Start("host", InHostsRoom("alice", server.Address()));
    ASSERT_TRUE(journey.AwaitSignal("a_painted", host));
    Process guest = journey.Start("guest", InHostsRoom("bob", server.Address()));
    ASSERT_TRUE(journey.AwaitSignal("b_heard", guest));

    Process third = journey.Start("third", InHostsRoom("carol", server.Address()));
    ASSERT_TRUE(journey.AwaitSignal("third_in", third));
    Process fourth = journey.Start("fourth", InHostsRoom("dave", server.Address()));
    ASSERT_TRUE(journey.AwaitSignal("fourth_in", fourth));
    EXPECT_TRUE(journey.Play("fifth", InHostsRoom("erin", server.Address())));

    journey.Signal("leave");
    for (Process* player : {&guest, &third, &fourth}) EXPECT_TRUE(Journey::Finish(*player));
    // Sent only after the three visitors have ended, so the host goes on in an empty room.
    journey.Signal("all_gone");
    ASSERT_TRUE(Journey::Finish(host));
    EXPECT_TRUE(journey.Play("return", InHostsRoom("alice", server.Address())));
}

}  // namespace
}  // namespace cw
