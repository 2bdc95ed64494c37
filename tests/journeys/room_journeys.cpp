/*
 * Runs several games against one local server to see how players share a room: painting and wiping
 * together, going on and offline, meeting in the yard, and outliving players and servers that die.
 * Start leaves a game running beside the test and Play runs one to its end; AwaitSignal and Signal
 * keep the scripts in step. The id written for the host has to match the realm the others are
 * given, and has to be there before the host's game starts.
 */
#include "support/journey.h"
#include "support/test_server.h"

namespace cw {
namespace {

/// A player who paints in the rooms of the host, whose user id is `hostId`.
Journey::Setup InHostsRoom(const std::string& user, const std::string& server, std::string_view hostId) {
    return Journey::InRealm("Alleyway", user, server, hostId);
}

/// A listener who has turned the level's own sounds down, as a player would on the phone, to hear voices alone.
void TurnDownTheStreet(const Journey& journey, const std::string& user) {
    // Must run before that user's game starts; a player who has never played may have no folder
    // yet, so it is made first.
    std::filesystem::create_directories(journey.DataFolder(user));
    WriteFileAtomically(journey.DataFolder(user) / "preferences.json", AsBytes(R"({ "AmbienceVolume": 0.0 })"))
        .OrThrow();
}

/// The host's data folder, with that user id.
void MakeHost(const Journey& journey, std::string_view hostId) {
    journey.SetUserId("alice", hostId);
}

TEST(journey, paint_together) {
    constexpr std::string_view HostId = "424242";
    const Journey journey;
    const ServerProcess server(journey.Folder());
    MakeHost(journey, HostId);

    Process host = journey.Start("host", InHostsRoom("alice", server.Address(), HostId));
    ASSERT_TRUE(journey.AwaitSignal("a_painted", host));
    TurnDownTheStreet(journey, "bob");
    Process guest = journey.Start("guest", InHostsRoom("bob", server.Address(), HostId));
    ASSERT_TRUE(journey.AwaitSignal("b_heard", guest));

    Process third = journey.Start("third", InHostsRoom("carol", server.Address(), HostId));
    ASSERT_TRUE(journey.AwaitSignal("third_in", third));
    Process fourth = journey.Start("fourth", InHostsRoom("dave", server.Address(), HostId));
    ASSERT_TRUE(journey.AwaitSignal("fourth_in", fourth));
    // Played to its end while the other four are still in the room, as they are told to leave only
    // afterwards.
    EXPECT_TRUE(journey.Play("fifth", InHostsRoom("erin", server.Address(), HostId)));

    journey.Signal("leave");
    for (Process* player : {&guest, &third, &fourth}) EXPECT_TRUE(Journey::Finish(*player));
    journey.Signal("all_gone");
    ASSERT_TRUE(Journey::Finish(host));
    EXPECT_TRUE(journey.Play("return", InHostsRoom("alice", server.Address(), HostId)));
}

TEST(journey, go_online) {
    const Journey journey;
    const ServerProcess server(journey.Folder());
    // Alone in the alley, with the connection switch of the phone to go online.
    const auto alone = [&](const std::string& user) {
        return Journey::Setup{.level = "Alleyway", .user = user, .server = server.Address(), .realTime = true};
    };
    journey.SetUserId("alice", "616161");
    EXPECT_TRUE(journey.Play("alone", alone("alice")));
    // The same player and data folder as before, so this run starts from what the first one left.
    EXPECT_TRUE(journey.Play("again", alone("alice")));
    Process toggling = journey.Start("toggle", alone("alice"));
    ASSERT_TRUE(journey.AwaitSignal("a_offline", toggling));
    // Falls between two signals: bob comes while alice's game is offline, and she is told to go on
    // only when he is done.
    EXPECT_TRUE(journey.Play("visit", Journey::InRealm("Alleyway", "bob", server.Address(), "616161")));
    journey.Signal("b_visited");
    EXPECT_TRUE(Journey::Finish(toggling));

    // Something in the store's way of the room's paint, where nothing of a player's can go.
    journey.SetUserId("carol", "636363");
    const Path rooms = journey.Folder() / "server/objects/chromwall/Persistent_Rooms";
    // A folder under the name of the paint's file makes storing the paint fail, whatever the
    // rights of the account that runs the test.
    std::filesystem::create_directories(rooms / "636363/Alleyway_0_paint.png");
    EXPECT_TRUE(journey.Play("refused", alone("carol")));
    // Paint and mask make up one stored wall, so with the paint refused the mask must be missing
    // too.
    EXPECT_FALSE(std::filesystem::exists(rooms / "636363/Alleyway_0_mask.png")) << "half a wall was stored";
}

TEST(journey, lobby) {
    const Journey journey;
    const ServerProcess server(journey.Folder());
    // Any realm starts the game in its level's room, and the yard's room is everyone's.
    const auto inTheYard = [&](const std::string& user) {
        // The user's name doubles as the realm, so alice and bob name different realms and must
        // still meet.
        return Journey::InRealm("Lobby", user, server.Address(), user);
    };
    Process first = journey.Start("first", inTheYard("alice"));
    ASSERT_TRUE(journey.AwaitSignal("a_in", first));
    EXPECT_TRUE(journey.Play("second", inTheYard("bob")));
    EXPECT_TRUE(Journey::Finish(first));
}

TEST(journey, clean_together) {
    constexpr std::string_view HostId = "515151";
    const Journey journey;
    const ServerProcess server(journey.Folder());
    MakeHost(journey, HostId);
    // The test yard, whose board wipes the wall without the phone.
    const auto inTheYard = [&](const std::string& user) {
        Journey::Setup setup = InHostsRoom(user, server.Address(), HostId);
        setup.level = "UnitTests";
        return setup;
    };
    Process host = journey.Start("host", inTheYard("alice"));
    ASSERT_TRUE(journey.AwaitSignal("a_painted", host));
    EXPECT_TRUE(journey.Play("guest", inTheYard("bob")));
    EXPECT_TRUE(Journey::Finish(host));
}

TEST(journey, room_faults) {
    constexpr std::string_view HostId = "515151";
    const Journey journey;
    auto server = std::make_unique<ServerProcess>(journey.Folder());
    // Read while the first server lives; its successor takes the same port, which keeps `address`
    // good for every player.
    const int port = server->Port();
    const std::string address = server->Address();
    MakeHost(journey, HostId);

    Process host = journey.Start("host", InHostsRoom("alice", address, HostId));
    ASSERT_TRUE(journey.AwaitSignal("a_painted", host));

    Process newcomer = journey.Start("newcomer", InHostsRoom("carol", address, HostId));
    ASSERT_TRUE(journey.AwaitSignal("a_sending", host));
    newcomer.Kill();
    ASSERT_TRUE(journey.AwaitSignal("a_free", host)) << "the master stayed locked by a newcomer who died";

    Process survivor = journey.Start("survivor", InHostsRoom("dave", address, HostId));
    ASSERT_TRUE(journey.AwaitSignal("a_sending_again", host));
    // The roles turn: now the master dies while sending, and the one left waiting is the newcomer.
    host.Kill();
    ASSERT_TRUE(journey.AwaitSignal("d_free", survivor)) << "the newcomer stayed locked by a master who died";

    server->Kill();
    ASSERT_TRUE(Journey::Finish(survivor));
    // Starts with no server to answer at all, unlike the survivor, who lost one while playing.
    EXPECT_TRUE(journey.Play("stranded", InHostsRoom("erin", address, HostId)));

    // The same folder as well as the same port, so what the first server stored is there for the
    // return.
    server = std::make_unique<ServerProcess>(journey.Folder(), port);
    EXPECT_TRUE(journey.Play("return", InHostsRoom("alice", address, HostId)));
}

}  // namespace
}  // namespace cw
