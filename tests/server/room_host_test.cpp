/*
 * Tests the host of the game's rooms and the encoding of its messages. Most tests start a RoomHost
 * on a free port and let RawPeer players send it hand-made messages, then look at what the other
 * players receive; this shows what the host passes on, changes or refuses. The host works on a
 * thread of its own, so tests wait for messages instead of stepping it. The RoomHostStopping tests
 * cover its end, and the RoomWire tests use Encode and Decode alone, without a connection.
 */
#include <thread>

#include "platform/core/log.h"
#include "server/room_host.h"
#include "support/room_peer.h"
#include "support/test_server.h"

namespace cw {
namespace {

using namespace rooms;
using namespace std::chrono_literals;

std::vector<Message> OfKind(const std::vector<Message>& messages, Kind kind) {
    std::vector<Message> found;
    std::ranges::copy_if(messages, std::back_inserter(found),
                         [&](const Message& message) { return message.kind == kind; });
    return found;
}

// The claimed sender is sent exactly as given, so a test can name another player there and see
// whether the host believes it.
Message CallOn(int32_t viewId, Target target, std::string method = "Hi", int32_t claimedSender = 0) {
    return {.kind = Kind::Call,
            .call = {.viewId = viewId,
                     .sender = claimedSender,
                     .target = target,
                     .method = std::move(method),
                     .values = {int32_t(7)}}};
}

class Rooms : public testing::Test {
protected:
    // Port 0 takes any free port, so peers must ask host.Port(). Every test gets a fresh host,
    // with no rooms left from another test.
    RoomHost host{"127.0.0.1", 0};
};

TEST_F(Rooms, NameTheSenderAndLetNobodySpeakForAnotherPlayersObject) {
    RawPeer alice(host.Port()), bob(host.Port());
    const int32_t aliceActor = alice.Join("Alleyway_alice");
    const int32_t bobActor = bob.Join("Alleyway_alice");
    ASSERT_NE(aliceActor, bobActor);
    const int32_t aliceView = alice.Create();
    EXPECT_GE(aliceView, ViewIdsPerPlayer) << "view ids must stay clear of the painters 0, 1 and 100";
    // Takes away what has reached Bob so far, so that the next read starts with the call.
    bob.Received();

    alice.Send(CallOn(aliceView, Target::Others, "Hi", bobActor));
    const std::vector<Message> calls = OfKind(bob.Received(), Kind::CallArrived);
    ASSERT_EQ(calls.size(), 1u);
    EXPECT_EQ(calls[0].call.sender, aliceActor) << "the sender is the host's to name";

    // Bob did not create this object, so neither his call nor his state may pass. Target::All
    // would bring the call back to Bob too, which is why both players are checked.
    bob.Send(CallOn(aliceView, Target::All, "Forged"));
    bob.Send({.kind = Kind::State, .number = aliceView, .data = Bytes(12)});
    EXPECT_TRUE(alice.Received().empty());
    EXPECT_TRUE(OfKind(bob.Received(), Kind::CallArrived).empty());

    bob.Send({.kind = Kind::SetMaster, .actor = bobActor});
    EXPECT_TRUE(OfKind(alice.Received(), Kind::MasterChanged).empty()) << "only the master or the owner may";
}

TEST_F(Rooms, ShrugOffTruncatedOversizedAndForgedMessages) {
    RawPeer forger(host.Port()), player(host.Port());
    const int32_t forgerActor = forger.Join("Lobby_public");
    player.Join("Lobby_public");
    const int32_t view = forger.Create();
    player.Received();

    Bytes call = Encode(CallOn(view, Target::All));
    // The cut falls inside the call's only value, while `trailing` is a whole message with one
    // byte too many. Decoding must use up the bytes exactly.
    Bytes truncated(call.begin(), call.end() - 3);
    Bytes trailing = call;
    trailing.push_back(std::byte{1});
    Bytes oversized(MaxMessageBytes + 1, std::byte{0});
    oversized[0] = std::byte(Kind::Call);
    // The float is the last thing encoded, so its four bytes can be overwritten at the end of the
    // message.
    Bytes infinite = Encode({.kind = Kind::Call, .call = {.viewId = view, .method = "Hi", .values = {1.0f}}});
    std::memcpy(infinite.data() + infinite.size() - 4, "\x00\x00\x80\x7f", 4);
    // A well-formed message, but of a kind that only the host sends.
    Bytes welcome = Encode({.kind = Kind::Welcome});
    Bytes unknown{std::byte{200}, std::byte{1}};
    for (const Bytes* bytes : {&truncated, &trailing, &infinite, &welcome, &unknown}) forger.SendBytes(*bytes);
    forger.SendBytes({}, Reliable);
    // The sound call goes last and from the same peer, so its arrival also shows that the bad
    // messages did not cost the forger its place in the room.
    forger.Send(CallOn(view, Target::Others));
    std::vector<Message> calls = OfKind(player.Received(), Kind::CallArrived);
    ASSERT_EQ(calls.size(), 1u) << "only the sound call of all those arrives";
    EXPECT_EQ(calls[0].call.sender, forgerActor);

    // ENet drops what is too large before it is whole; the forger only blocks its own channel.
    forger.SendBytes(oversized);
    // The player needs an object of its own, since calls on another's are not passed on.
    // Target::All includes the sender, so it can read its own call back.
    const int32_t playerView = player.Create();
    player.Send(CallOn(playerView, Target::All));
    calls = OfKind(player.Received(), Kind::CallArrived);
    ASSERT_EQ(calls.size(), 1u) << "the host goes on serving everyone else";
}

TEST_F(Rooms, GiveLateJoinersTheKeptCallsWithinBounds) {
    RawPeer owner(host.Port());
    owner.Join("Alleyway_owner");
    const int32_t view = owner.Create();
    owner.Send(CallOn(view, Target::AllBuffered, "WhoIAm"));
    // Together with WhoIAm this makes MaxKeptCalls + 11 calls to keep, 11 more than the bound. The
    // late player must get exactly MaxKeptCalls, with WhoIAm still in front, so it is the later
    // calls that give way.
    for (size_t n = 0; n < RoomHost::MaxKeptCalls + 10; ++n) owner.Send(CallOn(view, Target::OthersBuffered, "Grab"));
    owner.Send(CallOn(view, Target::Others, "NotKept"));
    owner.Received(300ms);

    RawPeer late(host.Port());
    late.Join("Alleyway_owner");
    const std::vector<Message> received = late.Received(500ms);
    ASSERT_EQ(OfKind(received, Kind::Created).size(), 1u);
    const std::vector<Message> calls = OfKind(received, Kind::CallArrived);
    ASSERT_EQ(calls.size(), RoomHost::MaxKeptCalls);
    EXPECT_EQ(calls.front().call.method, "WhoIAm") << "an object's first kept call says who it is, and stays";
    EXPECT_TRUE(std::ranges::none_of(calls, [](const Message& m) { return m.call.method == "NotKept"; }));
}

TEST_F(Rooms, TurnAwayTheOneTooManyAndHandTheMasterOn) {
    // Whoever comes first cannot make a room smaller than the game's rooms of its kind.
    auto first = std::make_unique<RawPeer>(host.Port());
    first->Join("Alleyway_owner", 1, "first");
    std::vector<std::unique_ptr<RawPeer>> others;
    // The first player, LevelRoomCap - 2 others and `second` fill the room exactly, so `third` is
    // the one too many, even though the first asked for a room of one.
    for (int n = 0; n < RoomHost::LevelRoomCap - 2; ++n) {
        others.push_back(std::make_unique<RawPeer>(host.Port()));
        EXPECT_NE(others.back()->Join("Alleyway_owner", 1, "other"), 0);
    }
    RawPeer second(host.Port()), third(host.Port());
    const int32_t secondActor = second.Join("Alleyway_owner", 2, "second");
    ASSERT_NE(secondActor, 0);
    // Sent by hand and not through Join, so that the refusal itself can be read.
    third.Send({.kind = Kind::Join, .number = 2, .text = "Alleyway_owner"});
    const Message* refused = third.AwaitKind(Kind::JoinFailed);
    ASSERT_TRUE(refused);
    EXPECT_EQ(refused->text, "full");

    // Everyone but `second` leaves, so the master's role has only one player to go to.
    others.clear();
    first.reset();
    const Message* master = second.AwaitKind(Kind::MasterChanged);
    ASSERT_TRUE(master);
    EXPECT_EQ(master->actor, secondActor);
    // The name given here is the one that ends the room's name, Alleyway_owner; `second` was
    // master until then and must hear of the change.
    const int32_t ownerActor = third.Join("Alleyway_owner", 2, "owner");
    ASSERT_NE(ownerActor, 0) << "a place came free";
    third.Send({.kind = Kind::SetMaster, .actor = ownerActor});
    const Message* taken = second.AwaitKind(Kind::MasterChanged);
    ASSERT_TRUE(taken) << "the owner of a room may take the master's role";
    EXPECT_EQ(taken->actor, ownerActor);

    RawPeer squatter(host.Port());
    squatter.Join("Lobby_public", 1, "squatter");
    // Starts at 1 because the squatter already holds a place: LobbyCap - 1 more players fill the
    // lobby, though the squatter asked for a room of one.
    for (int n = 1; n < RoomHost::LobbyCap; ++n) {
        others.push_back(std::make_unique<RawPeer>(host.Port()));
        EXPECT_NE(others.back()->Join("Lobby_public", 12, "player"), 0) << "player " << n;
    }
}

TEST_F(Rooms, LetNoAddressShutOthersOut) {
    // Connections that never finish, as forged ones do, from one address.
    ENetAddress forger{.host = ENET_HOST_ANY, .port = 0};
    enet_address_set_host_ip(&forger, "127.0.0.2");
    // Eighty more than the host has places for, so this one address could fill them all if nothing
    // held it back.
    constexpr int Forged = RoomHost::MaxPeers + 80;
    ENetHost* const forged = enet_host_create(&forger, Forged, ChannelCount, 0, 0);
    ASSERT_TRUE(forged);
    ENetAddress to{.host = ENET_HOST_ANY, .port = uint16_t(host.Port())};
    enet_address_set_host_ip(&to, "127.0.0.1");
    for (int n = 0; n < Forged; ++n) {
        // This only queues the request; the flush sends it. The forged host is never serviced, so
        // it answers nothing and no handshake is completed.
        enet_host_connect(forged, &to, ChannelCount, 0);
        // In bursts that the host's socket can take in.
        if (n % 50 == 0) {
            enet_host_flush(forged);
            std::this_thread::sleep_for(2ms);
        }
    }
    // Sends those queued since the last burst.
    enet_host_flush(forged);
    std::this_thread::sleep_for(200ms);
    RawPeer honest(host.Port());
    EXPECT_NE(honest.Join("Alleyway_honest"), 0);

    // Rooms opened from one address, up to its bound.
    std::vector<std::unique_ptr<RawPeer>> openers;
    // Each opener is alone in its room, so dropping one opener later closes exactly one room.
    for (size_t n = 0; n < RoomHost::MaxRoomsPerAddress; ++n) {
        openers.push_back(std::make_unique<RawPeer>(host.Port(), "127.0.0.3"));
        EXPECT_NE(openers.back()->Join(fmt::format("Alleyway_{}", n)), 0) << "room " << n;
    }
    RawPeer greedy(host.Port(), "127.0.0.3");
    // The peer is let in but its new room is refused. It stays connected and can try again below,
    // once a room has closed.
    greedy.Send({.kind = Kind::Join, .number = 4, .text = "Alleyway_more"});
    const Message* refused = greedy.AwaitKind(Kind::JoinFailed);
    ASSERT_TRUE(refused);
    EXPECT_EQ(refused->text, "too many rooms from one address");
    // A newcomer from another address can still open a room, so the bound does not touch the
    // others.
    RawPeer newcomer(host.Port());
    EXPECT_NE(newcomer.Join("Alleyway_newcomer"), 0);

    openers.pop_back();
    EXPECT_NE(greedy.Join("Alleyway_more"), 0) << "a room that has closed counts no more";
    enet_host_destroy(forged);
}

TEST_F(Rooms, WriteWhatPlayersSendIntoTheLogAsPlainText) {
    // The sink is called from the host's thread, hence the lock. Both the mutex and the lines are
    // declared before the sink, so they outlive it.
    std::mutex mutex;
    std::vector<std::string> lines;
    const LogSink sink([&](LogLevel, std::string_view line) {
        const std::scoped_lock lock(mutex);
        lines.emplace_back(line);
    });
    RawPeer forger(host.Port());
    // The name carries a line break, an escape character and a backslash. Written raw, the break
    // would start a second line that looks like an error of the server's own.
    forger.Join("Lobby_public", 12, "x\nerror: the store is lost\x1b[2J\\");
    // A message that only the host may send makes the host log a line with the player's name in
    // it.
    forger.SendBytes(Encode({.kind = Kind::Welcome}));
    forger.Received();

    const std::scoped_lock lock(mutex);
    ASSERT_EQ(lines.size(), 1u);
    // The backslash is doubled as well, so that a player who types \x0A cannot be confused with
    // one who sent a real line break.
    EXPECT_EQ(lines[0], R"(Rooms: x\x0Aerror: the store is lost\x1B[2J\\ sent what only the host may say)");
}

TEST_F(Rooms, SeatAFullRoomOfFourInEveryOneOfTwentyFive) {
    constexpr int Players = 100;
    std::vector<std::unique_ptr<RawPeer>> players;
    // All hundred connect before the first one joins, so the host holds every connection at once.
    for (int n = 0; n < Players; ++n) players.push_back(std::make_unique<RawPeer>(host.Port()));
    for (int n = 0; n < Players; ++n) {
        // Four in a row share a room and are numbered from 1 in the order they join: player 6 is
        // in Alleyway_1 and gets actor 3.
        EXPECT_EQ(players[n]->Join(fmt::format("Alleyway_{}", n / 4)), n % 4 + 1) << "player " << n;
    }
}

TEST(RoomHostStopping, TellsThePlayersInItsRoomsAtOnce) {
    TestWorld world;
    auto server = std::make_unique<TestServer>();
    ASSERT_TRUE(JoinTheRoom(world, "Alleyway_owner", "owner"));
    RoomService& rooms = Service<RoomService>();
    std::string cause;
    rooms.OnDisconnected.Add(&rooms, [&](std::string_view why) { cause = why; });
    // Destroying the server is what the player has to notice; the world is only stepped
    // afterwards.
    server.reset();
    // Well within the silence after which a server counts as lost.
    EXPECT_TRUE(world.StepUntil([&] { return !rooms.IsConnected(); }, 5))
        << "the player still thinks the room is there";
    EXPECT_EQ(cause, "the connection was lost");
}

TEST(RoomHostStopping, StopsWhileAPlayerKeepsTalking) {
    auto host = std::make_unique<RoomHost>("127.0.0.1", 0);
    // Bounds the talking, so that a host which waits for silence before it stops makes the test
    // fail and not hang: 4000 messages with 2 ms between them last at least 8 seconds.
    constexpr int MostMessages = 4000;
    std::atomic<int> sent = 0;
    std::atomic<bool> stopped = false, silent = false;
    // The port is read here, before the thread starts, because `host` is destroyed while the
    // thread still runs. The peer is made and used on that thread alone.
    std::thread player([&, port = host->Port()] {
        RawPeer peer(port);
        peer.Join("Alleyway_owner");
        const int32_t view = peer.Create();
        for (; sent < MostMessages && !stopped; ++sent) {
            peer.Send({.kind = Kind::State, .number = view, .data = Bytes(12)});
            std::this_thread::sleep_for(2ms);
        }
        // Lets the wait below end even if the talking is over sooner than expected.
        silent = true;
    });
    while (sent < 50 && !silent) std::this_thread::sleep_for(1ms);
    const int before = sent;
    // Returns only once the host has stopped; the messages counted meanwhile show how long that
    // took.
    host.reset();
    const int meanwhile = sent - before;
    // Must come before the join, which would otherwise wait until all the messages are sent.
    stopped = true;
    player.join();
    ASSERT_GE(before, 50) << "the player never got to talk";
    // A few at most, as the host comes to a pause between two messages.
    EXPECT_LT(meanwhile, 100) << "the host went on serving a player who kept talking";
}

TEST(RoomWire, RefusesWhatBreaksItsLimits) {
    // Holds one value of each sort used here: a truth value, a whole number, a float, a string and
    // bytes.
    const Message call{.kind = Kind::Call,
                       .call = {.viewId = 1001, .method = "M", .values = {true, 1, 2.0f, std::string("t"), Bytes(3)}}};
    const Result<Message> back = Decode(Encode(call));
    ASSERT_TRUE(back);
    EXPECT_EQ(back->call.values, call.call.values);

    // Each of the three breaks one rule by the least amount: one value too many, one byte too
    // many, and a rotation of length zero, which has no direction to normalise. Encode writes them
    // all out; it is Decode that refuses.
    Message tooMany = call;
    tooMany.call.values.assign(MaxValues + 1, int32_t(0));
    Message bigState{.kind = Kind::State, .number = 1001, .data = Bytes(MaxStateBytes + 1)};
    Message badRotation{.kind = Kind::Create, .object = {.templateName = "T", .rotation = {0, 0, 0, 0}}};
    for (const Message* broken : {&tooMany, &bigState, &badRotation}) {
        EXPECT_FALSE(Decode(Encode(*broken))) << int(broken->kind);
    }
    const Bytes bytes = Encode(call);
    // Tries every shorter beginning, from no bytes at all to all but the last one, so that no cut
    // passes for a whole message.
    for (size_t cut = 0; cut < bytes.size(); ++cut) EXPECT_FALSE(Decode(ByteView(bytes).first(cut))) << cut;
}

TEST(RoomWire, PassesOnAnObjectsRotationWholeHoweverLargeItsParts) {
    // Squared as floats, the large parts of `vast` overflow to infinity and the 1e-30 in `small`
    // vanishes to zero, so a length worked out directly in floats would fail on `vast`.
    const Quat vast{1.74e31f, 0, 5.5e-33f, -1.75e38f}, small{0, 1e-30f, 0, 2e-3f}, plain{0.5f, 0.5f, 0.5f, 0.5f};
    for (const Quat& sent : {vast, small, plain}) {
        const Result<Message> arrived =
            Decode(Encode({.kind = Kind::Create, .object = {.templateName = "Crate", .rotation = sent}}));
        ASSERT_TRUE(arrived) << arrived.Message();
        const Quat rotation = arrived->object.rotation;
        EXPECT_NEAR(glm::length(rotation), 1, 1e-5f);
        // The expected rotation is normalised in double precision, where these squares still fit.
        // The sign is dropped because q and -q are the same rotation.
        EXPECT_NEAR(std::abs(glm::dot(rotation, Quat(glm::normalize(glm::dquat(sent))))), 1, 1e-5f);
        // What the server passes on must read again at every other player's end.
        Message relayed = *arrived;
        relayed.kind = Kind::Created;
        EXPECT_TRUE(Decode(Encode(relayed)));
    }
}

}  // namespace
}  // namespace cw
