/*
 * Exercises grabs that arrive as messages about another player's hand, with no local input. The
 * tests call the start and stop handlers on the hand's grabber directly, then look at the joint
 * under the hand, the connected object and the body that was let go.
 */
#include "platform/physics/rigid_body.h"
#include "player/grab/grabber.h"
#include "support/test_world.h"

namespace cw {
namespace {

/// Another player's hand, as its avatar has it here, and two crates within its reach.
class NetworkGrabs : public testing::Test {
protected:
    void SetUp() override {
        world.Load(R"(
- { name: Floor, components: { BoxCollider: { Center: [0, -0.5, 0], Size: [40, 1, 40] } } }
- { name: Hand, position: [0, 1, 0], components: { Clutcher_GripPoint: { isNetworkGripPoint: true } } }
- { template: props/crate, name: CrateA, position: [-0.5, 0, 0.5] }
- { template: props/crate, name: CrateB, position: [0.5, 0, 0.5] }
)");
        world.Step(3);
    }

    Clutcher_Grabber& Grabber() { return *world["Hand"].Get<Clutcher_Grabber>(); }
    // Both hand points are the hand's present position, and the crate is reported where it already
    // is.
    void GrabStart(const std::string& name) {
        const Vec3 at = world["Hand"].Position();
        Grabber().NetworkClutcherGrabStart(name, at, {}, at, {}, world[name].Position(), {});
    }
    // A grab hangs a child with this name under the hand, so the count shows how many grabs are in
    // force.
    int Joints() {
        return int(std::ranges::count(world["Hand"].Children(), std::string("Clutcher Joint"), &Object::Name));
    }

    TestWorld world;
};

TEST_F(NetworkGrabs, ASecondStartLetsGoOfTheFirst) {
    GrabStart("CrateA");
    ASSERT_EQ(Grabber().ConnectedObject(), &world["CrateA"]);
    GrabStart("CrateB");
    world.Step();
    EXPECT_EQ(Joints(), 1) << "the first joint would pull on CrateA for ever";
    EXPECT_EQ(Grabber().ConnectedObject(), &world["CrateB"]);
}

TEST_F(NetworkGrabs, AReleaseLeavesTheBodyWhereAndAsTheSenderLetItGo) {
    GrabStart("CrateA");
    const Vec3 where{2, 1.5, 1}, speed{0, 0, 3};
    Grabber().NetworkClutcherGrabStop(where, {}, speed, {});
    // No step has run since the stop, so position and speed are exactly what the message set,
    // before gravity can act.
    EXPECT_EQ(Joints(), 0);
    EXPECT_NEAR(glm::distance(world["CrateA"].Position(), where), 0, 1e-4);
    EXPECT_NEAR(glm::distance(world["CrateA"].Require<RigidBody>().Velocity(), speed), 0, 1e-4);

    Grabber().NetworkClutcherGrabStart("Nothing", {}, {}, {}, {}, {}, {});
    // A stop with nothing held must be harmless too.
    Grabber().NetworkClutcherGrabStop();
    EXPECT_EQ(Joints(), 0) << "a name that nothing has grabs nothing";
}

}  // namespace
}  // namespace cw
