#include "online/backend/backend_client.h"
#include "platform/scene/settings.h"
#include "support/journey.h"
#include "support/test_server.h"

namespace cw {
namespace {

/// A player in a room of their own, with a user id of their own.
Journey::Setup OwnRoom(const Journey& journey, const std::string& user, std::string_view id,
                       const std::string& server) {
    journey.SetUserId(user, id);
    return Journey::InRealm("Alleyway", user, server, id);
}

TEST(journey, crew) {
    const Journey journey;
    auto server = std::make_unique<ServerProcess>(journey.Folder());
    const int port = server->Port();
    const std::string address = server->Address();

    Process alice = journey.Start("alice", OwnRoom(journey, "alice", "1111", address));
    ASSERT_TRUE(journey.AwaitSignal("a_open", alice));
    Process bob = journey.Start("bob", OwnRoom(journey, "bob", "2222", address));

    // Anyone may write into a mailbox; a kick that names somebody who is not the master of the room must not count.
    ASSERT_TRUE(journey.AwaitSignal("b_in_room", bob));
    {
        TestWorld world;
        Service<Settings>().Set("Server", address);
        const Document forged{{"From", "3333"},
                              {"Name", "mallory"},
                              {"Request", "KICKED"},
                              {"ProfileUrl", ""},
                              {"RoomName", ""},
                              {"NetworkRealm", "3333"},
                              {"Message", "You have been kicked!"}};
        const Document filter{{"From", "3333"}, {"Request", "KICKED"}};
        ASSERT_TRUE(world.Await(ChromwallMongoDB::ReplaceAsync("requests", "2222", filter, forged)));
    }
    journey.Signal("forged_sent");
    ASSERT_TRUE(journey.AwaitSignal("a_kicked", alice));
    ASSERT_TRUE(journey.AwaitSignal("b_home", bob));

    server->Kill();
    server = std::make_unique<ServerProcess>(journey.Folder(), port);
    journey.Signal("server_back");
    for (Process* player : {&alice, &bob}) EXPECT_TRUE(Journey::Finish(*player));
}

}  // namespace
}  // namespace cw
