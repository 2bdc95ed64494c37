#include "levels/battle/partner_session.h"
#include "multiplayer/network_manager.h"
#include "paint/can/spray_can_player_controller.h"
#include "paint/surface/paintable_object.h"
#include "platform/physics/collider.h"
#include "player/rig/player.h"

#include "support/room_peer.h"
#include "support/test_server.h"
#include "support/test_world.h"

namespace cw {
namespace {

constexpr std::string_view Court = R"(
- { template: levels/spawn_point }
- name: PaintWall
  layer: Paintable
  position: [0, 1.9, 2]
  components:
    MeshRenderer: { Mesh: { quad: [4, 2] }, Material: { base: concrete, shader: paint/surface } }
    MeshCollider: { Mesh: { quad: [2, 2], position: [-1, 0, 0], uv2: [0, 0, 0.5, 1] } }
    MeshCollider#2: { Mesh: { quad: [2, 2], position: [1, 0, 0], uv2: [0.5, 0, 1, 1] } }
    PaintableObject: { PaintTextureSize: [64, 32], IgnoreLoadLastSaved: true }
- { name: TimedSession, components: { C_MoltenPane_Timer: } }
)";

// Two players came first, so the third is given no wall and only watches; once the session is over the court must
// give back its can and its walls, or it can paint in no battle and has no phone to leave by.
TEST(PartnerSession, AThirdPlayerGetsItsCanBackWhenTheSessionEnds) {
    TestWorld world;
    const TestServer server;
    const int port = std::stoi(server.Address().substr(server.Address().rfind(':') + 1));
    RawPeer first(port), second(port);
    first.Join("Court_owner", 4, "first");
    second.Join("Court_owner", 4, "second");

    world.Load(Court, "Court");
    ASSERT_TRUE(world.StepUntil([] { return PaintableObject::IsReady && NetworkManager::Instance(); }));
    ASSERT_TRUE(JoinTheRoom(world, "Court_owner", "third"));
    ASSERT_EQ(Service<RoomService>().PlayerList().size(), 3u);

    const Ref<CWVR_Player> player = CWVR_Player::Instance();
    player->SetMode(CWVR_Player::Mode::MOLTEN_PANES);
    const std::vector<MeshCollider*> walls = world["PaintWall"].GetAllInChildren<MeshCollider>();
    ASSERT_EQ(walls.size(), 2u);
    C_MoltenPane_Timer& session = world.The<C_MoltenPane_Timer>();
    session.setSessionDuration(1);
    EXPECT_EQ(player->GetMode(), CWVR_Player::Mode::JUST_HANDS);
    EXPECT_FALSE(walls[0]->IsEnabled() || walls[1]->IsEnabled()) << "a third player paints neither wall";

    // Every player keeps the session's time for itself.
    for (int second = 0; second < 70 && (session.countDownClock || session.sessionActive); ++second) {
        world.StepSeconds(1);
    }
    ASSERT_FALSE(session.sessionActive || session.countDownClock);
    EXPECT_EQ(player->GetMode(), CWVR_Player::Mode::MOLTEN_PANES);
    EXPECT_TRUE(player->SprayCanController->Owner().IsActiveInHierarchy()) << "the can never came back";
    EXPECT_TRUE(walls[0]->IsEnabled() && walls[1]->IsEnabled());
}

}  // namespace
}  // namespace cw
