/*
 * Kills a joining player, the master and the server in turn, each at a moment the scripts signal,
 * and checks that whoever is left gets free and ends well. A new server on the old folder and port
 * then takes the host's player back.
 */
#include "support/journey.h"
#include "support/test_server.h"

namespace cw {
namespace {

constexpr std::string_view HostId = "515151";

Journey::Setup InHostsRoom(const std::string& user, const std::string& server) {
    return {.level = "Alleyway",
            .user = user,
            .server = server,
            .realTime = true,
            .arguments = {"--realm", std::string(HostId)}};
}

TEST(journey, room_faults) {
    const Journey journey;
    auto server = std::make_unique<ServerProcess>(journey.Folder());
    // Kept from the first server, since the address handed to the players must still hold for the
    // one that replaces it.
    const int port = server->Port();
    const std::string address = server->Address();
    std::filesystem::create_directories(journey.DataFolder("alice"));
    WriteFileAtomically(journey.DataFolder("alice") / "user_id.txt", AsBytes(HostId)).OrThrow();

    Process host = journey.Start("host", InHostsRoom("alice", address));
    ASSERT_TRUE(journey.AwaitSignal("a_painted", host));

    Process newcomer = journey.Start("newcomer", InHostsRoom("carol", address));
    ASSERT_TRUE(journey.AwaitSignal("a_sending", host));
    // Only after the host signals that it is sending, so that the newcomer dies during the
    // transfer and not before it.
    newcomer.Kill();
    ASSERT_TRUE(journey.AwaitSignal("a_free", host)) << "the master stayed locked by a newcomer who died";

    Process survivor = journey.Start("survivor", InHostsRoom("dave", address));
    ASSERT_TRUE(journey.AwaitSignal("a_sending_again", host));
    host.Kill();
    ASSERT_TRUE(journey.AwaitSignal("d_free", survivor)) << "the newcomer stayed locked by a master who died";

    server->Kill();
    ASSERT_TRUE(Journey::Finish(survivor));

    server = std::make_unique<ServerProcess>(journey.Folder(), port);
    EXPECT_TRUE(journey.Play("return", InHostsRoom("alice", address)));
}

}  // namespace
}  // namespace cw
