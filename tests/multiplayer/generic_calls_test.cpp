/*
 * Puts a real client, as master, into a room on a local test server and lets a second bare peer,
 * the forger, send it hand-built messages. The fixture brings both into the room and waits until
 * the master has an avatar for the forger. A test then sends a call, lets frames and real time
 * pass, and reads the effect from the shared singletons: the player's lock, the wall's paint or
 * the forger's avatar. Two tests look elsewhere, one at the batches the master itself sends and
 * one at its move to another room.
 */
#include <thread>
#include "multiplayer/crews/multiplayer_phone_menu.h"
#include "multiplayer/network_dummy_commander.h"
#include "multiplayer/network_manager.h"
#include "paint/paint_manager.h"
#include "paint/surface/paint_texture.h"
#include "paint/surface/paintable_object.h"
#include "platform/animation/animator.h"
#include "platform/audio/voice_speaker.h"
#include "player/phone/phone.h"
#include "player/rig/player.h"

#include "support/room_peer.h"
#include "support/test_server.h"
#include "support/test_world.h"

namespace cw {
namespace {

using namespace std::chrono_literals;

/// The player is the master of a room into which a forger has come.
class GenericCalls : public testing::Test {
protected:
    void SetUp() override {
        world.Load("[{ template: levels/spawn_point }, { template: paint/wall, with: { texels: [96, 80] } }]",
                   "Alleyway");
        // Later code dereferences the manager and the current paint without a check. A fatal
        // failure in SetUp makes the test framework skip the test body, so these waits guard every
        // test.
        ASSERT_TRUE(world.StepUntil([] { return PaintableObject::IsReady && NetworkManager::Instance(); }));
        ASSERT_TRUE(JoinTheRoom(world, "Alleyway_owner", "owner"));
        Service<RoomService>().Instantiate("NetworkPlayer", {}, Quat(1, 0, 0, 0));
        // Me is filled in some frames after Instantiate, and MyView() reads it unchecked, so no
        // test may start before it is set.
        ASSERT_TRUE(world.StepUntil([] { return !!NetworkManager::Instance()->Me; }));

        // The port is what follows the last colon of the address, so "host:5055" gives 5055. The
        // forger is made only now, after the player has joined, because the tests count on the
        // player being the master.
        forger.emplace(std::stoi(server.Address().substr(server.Address().rfind(':') + 1)));
        forger->Join("Alleyway_owner", 4, "forger");
        forgerView = forger->Create();
        // The id from Create() is the one the forged messages carry. The master must know an
        // avatar under it before any of them is sent.
        ASSERT_TRUE(world.StepUntil([&] { return NetworkManager::Instance()->FindAvatar(forgerView); }));
        Settle();  // The master's own fetch of the room's wall, which ends by letting everyone go.
    }
    /// Messages take real time on their way.
    void Settle() {
        // Forty frames with 10 ms after each give at least 0.4 s. The wait has a fixed length
        // because many tests expect that nothing changes, which leaves no condition to poll for.
        for (int frame = 0; frame < 40; ++frame) {
            world.Step();
            std::this_thread::sleep_for(10ms);
        }
    }

    // Wraps a call the way the generic receiver takes it: type name, function name, and the
    // argument list serialised into one block of bytes. It always goes out under the forger's own
    // view, so any other id has to come from within the arguments.
    void Forge(const std::string& typeName, const std::string& function, const GenericArgs& values) {
        forger->Send({.kind = rooms::Kind::Call,
                      .call = {.viewId = forgerView,
                               .target = rooms::Target::All,
                               .method = "GenericRPCReceiver",
                               .values = {typeName, function, nrbf::Write(values)}}});
        Settle();
    }
    // Valid only once SetUp has seen Me set.
    int MyView() const { return NetworkManager::Instance()->Me->ViewID(); }

    // Members are destroyed in reverse order, so the forger goes first, then the server, and the
    // world last.
    TestWorld world;
    TestServer server;
    std::optional<RawPeer> forger;
    int forgerView = 0;
};

TEST_F(GenericCalls, AreAppliedOnlyFromThoseWhoMayGiveThem) {
    const Ref<CWVR_Player> player = CWVR_Player::Instance();
    // The lock serves as the probe. While it is on, a wrongly accepted release would show as an
    // unlocked player.
    player->LockPlayer(true, true);
    Forge("NetworkManager", "EveryoneDownloadedAndReady", {});
    EXPECT_TRUE(player->IsPlayerLocked()) << "only the master lets everyone go";
    // A function the type does not have, then a type that does not exist. Both must be dropped
    // without touching the lock.
    Forge("NetworkManager", "NoSuchCall", {});
    Forge("Somebody", "EveryoneDownloadedAndReady", {});
    EXPECT_TRUE(player->IsPlayerLocked());

    // From here the probe works the other way round: the player starts free, and an accepted paint
    // request would lock it.
    player->LockPlayer(false, true);
    Forge("NetworkManager", "RequestPersistentPaint", {int32_t(MyView())});
    EXPECT_FALSE(player->IsPlayerLocked()) << "a request in another player's name";
    Forge("NetworkManager", "RequestPersistentPaint", {int32_t(forgerView), 1.0f});
    EXPECT_FALSE(player->IsPlayerLocked()) << "a request with more than it takes";
    // The same call with one matching id does work, which shows that the two before it were turned
    // down for their arguments and not for some other reason.
    Forge("NetworkManager", "RequestPersistentPaint", {int32_t(forgerView)});
    EXPECT_TRUE(player->IsPlayerLocked()) << "the forger's own request holds the master until the forger has the wall";
}

TEST_F(GenericCalls, PaintOnlyUnderTheSendersOwnId) {
    // Both records claim the master's id although the forger sends them. The settings record goes
    // ahead of the stroke that is painted with it.
    NetworkBrushStroke settings{.Id = MyView(), .Point_Color_y = 1, .SettingsChange = true};
    NetworkBrushStroke stroke{.Id = MyView(),
                              .Pressure_CapIndex = 1,
                              .TexCoord_x = 0.5f,
                              .TexCoord_y = 0.5f,
                              .Distance_Metallic = 0.1f,
                              .First = true};
    // The last argument is the number of records in use, here 2 for the two in the array.
    Forge("PaintManager", "ProcessNetworkBrushes",
          {int32_t(0), nrbf::Array<NetworkBrushStroke>{settings, stroke}, 72.0f, int32_t(2)});
    const auto& painters = PaintManager::Instance()->NetworkCanSettingsDict;
    // The dictionary is keyed by view id. The forger's key appears and the master's does not, so
    // the sender decides the key and the id inside the records does not.
    EXPECT_TRUE(painters.contains(forgerView));
    EXPECT_FALSE(painters.contains(MyView())) << "nobody paints in another player's name";
    EXPECT_GT(PaintableObject::CurrentPaint()->GetPaintTexturePixel({0.5f, 0.5f}).a, 0.5f);

    // Only one coordinate is made not-a-number; the rest of the stroke stays as it was when it
    // painted. The wall is cleared first, so any alpha found afterwards could come only from this
    // second batch.
    stroke.TexCoord_x = std::numeric_limits<float>::quiet_NaN();
    PaintableObject::CurrentPaint()->ClearTexture();
    Forge("PaintManager", "ProcessNetworkBrushes",
          {int32_t(0), nrbf::Array<NetworkBrushStroke>{settings, stroke}, 72.0f, int32_t(2)});
    EXPECT_EQ(PaintableObject::CurrentPaint()->GetPaintTexturePixel({0.5f, 0.5f}).a, 0);
}

// The avatar's own calls, from the same forger's view: a switch of hands moves the phone and leaves it out.
TEST_F(GenericCalls, AHandSwitchKeepsThePhoneInSight) {
    // Unlike Forge, this names a method of the avatar directly and passes its values as they are,
    // without the generic wrapping.
    const auto call = [&](const std::string& method, rooms::Values values) {
        forger->Send(
            {.kind = rooms::Kind::Call,
             .call = {.viewId = forgerView, .target = rooms::Target::Others, .method = method, .values = values}});
        Settle();
    };
    NetworkDummyCommander* avatar = NetworkManager::Instance()->FindAvatar(forgerView);
    ASSERT_TRUE(avatar && avatar->m_PhoneModel);
    call("SyncPhoneVisibility", {true, false});
    ASSERT_TRUE(avatar->m_PhoneModel->IsActive());
    // A first value of false means left-handed, so the phone has to hang from the right-hand
    // attachment afterwards and still be active.
    call("SyncHandiness", {false, false});
    EXPECT_TRUE(avatar->m_PhoneModel->IsActive()) << "the phone vanished with the switch of hands";
    EXPECT_EQ(avatar->m_PhoneModel->Parent(), avatar->PhoneRHAttach.Get())
        << "a left-handed player holds it in the right";
    // Now in the other order: the phone is hidden first and the hands switched back after, which
    // must not bring it out again.
    call("SyncPhoneVisibility", {false, false});
    call("SyncHandiness", {true, false});
    EXPECT_FALSE(avatar->m_PhoneModel->IsActive()) << "a phone put away stays away";
}

}  // namespace
}  // namespace cw

namespace cw {
namespace {

TEST_F(GenericCalls, SendAFullBatchBeforeItsNextRecord) {
    // Clears away what the forger received during SetUp, so that the count below covers only this
    // test's brushes.
    forger->Received();
    PaintTexture& wall = *PaintableObject::CurrentPaint();
    constexpr int Brushes = 15;  // Two records each, more than a batch holds.
    for (int brush = 0; brush < Brushes; ++brush) {
        wall.AddBrush(MyView(), 0, {}, {0.1f + brush * 0.01f, 0.5f}, 0.1f, {1, 0, 0, 1}, 0, brush == 0, 0, wall.Owner(),
                      wall.Owner());
    }
    Settle();
    int records = 0;
    for (const rooms::Message& message : forger->Received()) {
        if (message.kind != rooms::Kind::CallArrived || message.call.method != "GenericRPCReceiver") continue;
        // Value 2 is the serialised argument list, in the same order as Forge writes it. Within
        // that list, argument 3 is the record count of the batch.
        const Result<GenericArgs> values = nrbf::Read<GenericArgs>(std::get<Bytes>(message.call.values.at(2)));
        ASSERT_TRUE(values);
        const int count = std::get<int32_t>(values->at(3));
        EXPECT_LE(count, PaintManager::NetworkBrushPoolSize);
        records += count;
    }
    // Fifteen brushes with a settings record each make 30 records, added up over however many
    // batches they were split into.
    EXPECT_EQ(records, 2 * Brushes) << "every brush goes out with its settings, and none is lost";
}

}  // namespace
}  // namespace cw

namespace cw {
namespace {

TEST_F(GenericCalls, ALevelChangeDisconnectsButKeepsTheRoomItIsGoingTo) {
    NetworkManager& network = *NetworkManager::Instance();
    RoomService& rooms = Service<RoomService>();
    network.GotoRoom("Lobby", "public", "Lobby", "");
    // Each pass lasts at least 0.4 s, so the limit is generous; the loop ends as soon as the
    // connection is gone.
    for (int frame = 0; frame < 600 && rooms.IsConnected(); ++frame) Settle();
    ASSERT_FALSE(rooms.IsConnected());
    // Checked in the gap between the two rooms: the wish to be online and the realm must outlive
    // the disconnect, or the new room could not be joined.
    EXPECT_TRUE(network.AlwaysBeNetworking);
    EXPECT_EQ(network.NetworkRealm(), "public");

    for (int tries = 0; tries < 100 && !(rooms.InRoom() && network.Me); ++tries) Settle();
    // The room name is made of the level and the realm, "Lobby" and "public" joined by an
    // underscore.
    EXPECT_EQ(rooms.RoomName(), "Lobby_public");
    EXPECT_EQ(World::Current().ActiveSceneName(), "Lobby");
}

}  // namespace
}  // namespace cw

namespace cw {
namespace {

/// The avatar's own calls, from the same forger.
using AvatarCalls = GenericCalls;

TEST_F(AvatarCalls, ASleepingPlayerNodsOffAndWakesAgain) {
    const auto call = [&](bool sleeping) {
        forger->Send(
            {.kind = rooms::Kind::Call,
             .call = {
                 .viewId = forgerView, .target = rooms::Target::All, .method = "SetSleeping", .values = {sleeping}}});
        Settle();
    };
    // Needs no check, since SetUp has already asserted that this avatar exists.
    NetworkDummyCommander& avatar = *NetworkManager::Instance()->FindAvatar(forgerView);
    call(true);
    EXPECT_TRUE(avatar.IsSleeping);
    EXPECT_TRUE(avatar.SleepFX->IsActive());
    EXPECT_EQ(avatar.m_Animator->CurrentState(), "NetworkPlayerSleepingAnim");
    // The settling frames give the sleeping animation time to turn the head by more than ten
    // degrees.
    EXPECT_GT(glm::angle(avatar.Head->LocalRotation()), glm::radians(10.0f)) << "the head has not nodded";

    call(false);
    EXPECT_FALSE(avatar.IsSleeping);
    EXPECT_FALSE(avatar.SleepFX->IsActive());
    EXPECT_FALSE(avatar.m_Animator->IsEnabled());
}

TEST_F(AvatarCalls, ThePhoneMutesAndUnmutesAPlayersVoice) {
    // The menu finds players by user id, so the avatar has to learn its id "4242" from this call
    // before it can be muted.
    forger->Send(
        {.kind = rooms::Kind::Call,
         .call = {.viewId = forgerView,
                  .target = rooms::Target::AllBuffered,
                  .method = "SyncUserDetails",
                  .values = {std::string("4242"), std::string("forger"), std::string(), true, int32_t(-1), false}}});
    Settle();
    const NetworkDummyCommander& avatar = *NetworkManager::Instance()->FindAvatar(forgerView);
    ASSERT_EQ(avatar.PlayerUserID, "4242");
    MultiplayerPhoneMenu& menu = *Phone::Registered()->MultiplayerPhoneMenu;
    menu.ToggleMute("4242");
    EXPECT_TRUE(avatar.Voice->Mute);
    menu.ToggleMute("4242");
    EXPECT_FALSE(avatar.Voice->Mute);
}

}  // namespace
}  // namespace cw
