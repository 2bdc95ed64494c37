/*
 * Brings alice, bob and carol to one court on one server, then lets dave play a script of his own
 * on that level once the three have finished.
 */
#include "support/journey.h"
#include "support/test_server.h"

namespace cw {
namespace {

Journey::Setup OnTheCourt(const std::string& user, const std::string& server, std::string_view hostId) {
    return Journey::InRealm("RarizoZuzoz_BattleGround", user, server, hostId);
}

TEST(journey, battle) {
    constexpr std::string_view HostId = "616161";
    const Journey journey;
    const ServerProcess server(journey.Folder());
    // Has to come before alice starts: the realm that all three ask for is named by this id, which
    // makes it hers.
    journey.SetUserId("alice", HostId);

    Process alice = journey.Start("alice", OnTheCourt("alice", server.Address(), HostId));
    ASSERT_TRUE(journey.AwaitSignal("a_in_slot", alice));
    Process bob = journey.Start("bob", OnTheCourt("bob", server.Address(), HostId));
    // Each player starts only after a signal from alice, so the order of joining does not hang on
    // how fast a process starts.
    ASSERT_TRUE(journey.AwaitSignal("a_painted", alice));
    Process carol = journey.Start("carol", OnTheCourt("carol", server.Address(), HostId));
    for (Process* player : {&alice, &bob, &carol}) EXPECT_TRUE(Journey::Finish(*player));

    EXPECT_TRUE(journey.Play(
        "partner",
        {.level = "RarizoZuzoz_BattleGround", .user = "dave", .server = server.Address(), .realTime = true}));
}

}  // namespace
}  // namespace cw
