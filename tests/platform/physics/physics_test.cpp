/*
 * Loads small scenes from YAML text and checks rays, capsule casts, falling bodies, trigger events
 * and a driven joint against numbers worked out from the geometry. Each test owns its world,
 * advances it by hand, and reads the outcome from hits, from positions or from listener components
 * that write down what they were told. Moving an object or resizing a collider in the scene text
 * therefore means working out the expected values again.
 */
#include "platform/physics/joint.h"
#include "platform/physics/queries.h"
#include "platform/physics/rigid_body.h"
#include "support/test_world.h"

namespace cw {
namespace {

// The floor's top lies at y = 0, since its box is 1 thick and centred at -0.5. The wall is a plane
// at z = 3 that spans x from -4 to 4 and y from 0 to 4. Several tests count on both.
const std::string Room = R"(
- { name: Floor, position: [0, -0.5, 0], components: { BoxCollider: { Size: [20, 1, 20] } } }
- { name: Wall, position: [0, 2, 3], layer: Paintable, components: { MeshCollider: { Mesh: { quad: [8, 4] } } } }
)";

// Keeps the names of visitors in one string in the order of events, so that a missing, doubled or
// misplaced event shows in a single comparison.
struct Witness : Component, ContactListener {
    std::string heard;
    float impact = 0;
    bool destroysVisitors = false;

    void OnTriggerEnter(Collider& other) override {
        // The name is read before the visitor may be destroyed, since the collider belongs to that
        // visitor.
        heard += '+' + other.Owner().Name();
        if (destroysVisitors) other.Owner().DestroyNow();
    }
    void OnTriggerExit(Collider& other) override { heard += '-' + other.Owner().Name(); }
    // Starting from 0, this keeps the greatest upward relative velocity; a downward one leaves it
    // as it was.
    void OnCollisionEnter(const Collision& hit) override { impact = std::max(impact, hit.relativeVelocity.y); }
};

TEST(Rays, FindThePaintCoordinateOnAMeshWhereverItIsNow) {
    TestWorld world;
    world.Load(Room + "- { name: Fog, position: [2, 1, 1], components: { BoxCollider: { IsTrigger: true } } }");
    // The fog's box stands in the ray's way from z = 0.5 to 1.5, but is a trigger and must be
    // passed over. The wall is met at x = 2, y = 1, which gives (2 + 4) / 8 = 0.75 and 1 / 4 =
    // 0.25.
    RaycastHit hit = Raycast({{2, 1, 0}});
    ASSERT_TRUE(hit);
    EXPECT_THAT(hit.uv2, IsNear(Vec2(0.75, 0.25), 1e-5f));
    EXPECT_THAT(hit.normal, IsNear(-Axis::Forward, 1e-5f));
    EXPECT_NEAR(hit.distance, 3, 1e-5);
    EXPECT_FALSE(Raycast({{2, 1, 0}}, 2.9f));
    // The wall is on the Paintable layer, which this mask leaves out.
    EXPECT_FALSE(Raycast({{2, 1, 0}}, 10, LayerMask::Named("Default")));
    EXPECT_FALSE(Raycast({{2, 1, 5}, -Axis::Forward})) << "from behind";

    world["Wall"].SetWorldPose({{5, 2, 0}, Euler({0, 90, 0})});
    world["Wall"].SetLocalScale({2, 1, 1});
    // Turned and doubled in width, the wall now lies across x = 5 and is 16 long in z. The point
    // at z = 4 is -2 along its own x axis, so the coordinate is (-2 + 4) / 8 = 0.25, and the
    // height gives 3 / 4.
    EXPECT_THAT(Raycast({{0, 3, 4}, Axis::Right}).uv2, IsNear(Vec2(0.25, 0.75), 1e-5f));
    world["Wall"].Require<Collider>().SetEnabled(false);
    EXPECT_FALSE(Raycast({{0, 3, 4}, Axis::Right}));
}

TEST(Rays, AndCapsulesMeetEveryShapeFromOutsideOnly) {
    TestWorld world;
    for (std::string shape :
         {"BoxCollider: {}", "SphereCollider: {}", "CapsuleCollider: {}", "MeshCollider: { Mesh: { box: 1 } }",
          "MeshCollider: { Mesh: { box: 1 }, Convex: true }"}) {
        world.Load("- { position: [0, 0, 5], scale: 2, components: { " + shape + " } }");
        // Scaled by 2, each shape reaches 1 from its centre at z = 5, so its front is at z = 4.
        EXPECT_NEAR(Raycast({}).distance, 4, 0.01) << shape;
        EXPECT_FALSE(Raycast({{0, 0, 5}})) << shape;
        // The capsule's round end starts at z = 1 + 0.5, which leaves 2.5 to travel.
        EXPECT_NEAR(CapsuleCast({}, {0, 0, 1}, 0.5f, Axis::Forward, 10).distance, 2.5, 0.01) << shape;
        // Here the capsule reaches z = 4.5 and overlaps the shape from the start, which must count
        // as no hit.
        EXPECT_FALSE(CapsuleCast({0, 0, 3}, {0, 0, 4}, 0.5f, Axis::Forward, 10)) << shape;
    }
}

TEST(Bodies, FallThroughTriggersAndComeToRest) {
    TestWorld world;
    world.Load(Room + R"(
- { name: Gate, position: [0, 2, 0], components: { BoxCollider: { IsTrigger: true, Size: [9, 0.5, 2] } } }
- name: Bench
  position: [0, 4, 0]
  components: { RigidBody: }
  children: [{ name: Leg, components: { BoxCollider: { Size: 0.4 } }, copies: [{ position: [1, 0, 0] }, { position: [2, 0, 0] }] }]
- { name: Sleeper, position: [-2, 4, 0], components: { RigidBody: , MeshCollider: { Mesh: { box: 1 } } } }
)");
    auto& gate = world["Gate"].Add<Witness>();
    auto& bench = world["Bench"].Add<Witness>();
    world["Sleeper"].Require<RigidBody>().Sleep();
    world.StepSeconds(3);
    EXPECT_EQ(gate.heard, "+Leg+Leg-Leg-Leg");
    // The colliders sit on the legs, yet the body's own object hears of the gate, once for each
    // leg.
    EXPECT_EQ(bench.heard, "+Gate+Gate-Gate-Gate");
    // The legs' undersides start at 4 - 0.2 and fall 3.8 to the floor, hence the speed of about
    // 8.6.
    EXPECT_NEAR(bench.impact, std::sqrt(2 * 9.81 * 3.8), 0.3);
    EXPECT_THAT(world["Bench"].Position(), IsNear(Vec3(0, 0.2, 0), 0.08f));
    EXPECT_EQ(world["Sleeper"].Position().y, 4);

    gate.destroysVisitors = true;
    const Ref<Object> sleeper = world["Sleeper"];
    // Moving the sleeper wakes it, so that it falls into the gate and is destroyed inside the
    // callback; the reference then turns false.
    sleeper->Translate({0, -0.1f, 0});
    EXPECT_TRUE(world.StepUntil([&] { return !sleeper; }, 2));
    world.Step(2);
}

TEST(Triggers, SeeEveryChangeOfShapeOrPlaceOfWhatStandsStill) {
    struct Counter : Component, ContactListener {
        std::string heard;
        int stays = 0;
        void OnTriggerEnter(Collider& other) override { heard += '+' + other.Owner().Name(); }
        void OnTriggerStay(Collider&) override { ++stays; }
        void OnTriggerExit(Collider& other) override { heard += '-' + other.Owner().Name(); }
    };
    for (const bool ballIsTrigger : {false, true}) {
        // The ball stands off the gate's corner: their bounds overlap, the shapes do not touch.
        TestWorld world;
        // The gate's corner is at (0.5, 0.5) and the ball's centre 0.25 beyond it each way, a
        // distance of 0.354 against a radius of 0.3.
        world.Load(R"(
- { name: Gate, components: { BoxCollider: { IsTrigger: true } } }
- name: Stand
  position: [0.75, 0.75, 0]
  children: [{ name: Ball, components: { RigidBody: { IsKinematic: true }, SphereCollider: { Radius: 0.3 } } }]
)");
        auto& gate = world["Gate"].Add<Counter>();
        Object& ball = world["Ball"];
        auto& ballHeard = ball.Add<Counter>();
        auto& sphere = ball.Require<SphereCollider>();
        sphere.IsTrigger = ballIsTrigger;
        auto& box = world["Gate"].Require<BoxCollider>();
        world.Step(3);
        ASSERT_EQ(gate.heard, "") << "apart";

        // Each change alone brings the ball in and then out again, while nothing else moves.
        const std::vector<std::pair<std::string, std::function<void(bool)>>> changes = {
            {"the ball's radius", [&](bool in) { sphere.Radius = in ? 0.4f : 0.3f; }},
            {"the ball's centre", [&](bool in) { sphere.Center = Vec3(in ? -0.1f : 0, in ? -0.1f : 0, 0); }},
            {"the ball's scale", [&](bool in) { ball.SetLocalScale(Vec3(in ? 1.3f : 1)); }},
            {"the ball's parent",
             [&](bool in) { world["Stand"].SetPosition(Vec3(in ? 0.65f : 0.75f, in ? 0.65f : 0.75f, 0)); }},
            {"the gate's size", [&](bool in) { box.Size = Vec3(in ? 1.2f : 1); }},
            {"the gate's breadth",
             [&](bool in) {
                 // Only x grows: the corner moves to (0.65, 0.5), 0.27 from the ball's centre.
                 world["Gate"].SetLocalScale({in ? 1.3f : 1, 1, 1});
             }},
        };
        for (const auto& [change, make] : changes) {
            gate.heard.clear(), ballHeard.heard.clear();
            make(true);
            world.Step(3);
            // Zeroed once the overlap has settled, so that the next four steps must give exactly
            // four calls.
            gate.stays = ballHeard.stays = 0;
            world.Step(4);
            EXPECT_EQ(gate.stays, 4) << change << ": every step of the overlap";
            EXPECT_EQ(ballHeard.stays, 4) << change;
            make(false);
            world.Step(3);
            EXPECT_EQ(gate.heard, "+Ball-Ball") << change << (ballIsTrigger ? ", a trigger" : "");
            EXPECT_EQ(ballHeard.heard, "+Gate-Gate") << change << (ballIsTrigger ? ", a trigger" : "");
        }
    }
}

TEST(Joints, CarryABodySmoothlyButNotThroughWalls) {
    TestWorld world;
    world.Load(Room + R"(
- { name: Hand, position: [-3, 1.2, -0.2] }
- { name: Crate, position: [-3, 1, 0], components: { RigidBody: { Mass: 4 }, BoxCollider: { Size: 0.4 } } }
)");
    Object &hand = world["Hand"], &crate = world["Crate"];
    auto& joint = hand.Add<ConfigurableJoint>();
    joint.LinearDrive = {4 * 15000, 4 * 50, 4 * 350};
    joint.AngularDrive = {4 * 300, 4 * 10};
    joint.Connect(crate.Require<RigidBody>());

    // Frames that are shorter and longer than a step, as on any real display.
    for (float frameInSteps : {0.8f, 1.2f, 0.5f}) {
        world->GetClock().SetScale(frameInSteps);
        for (int frame = 0; frame < 60; ++frame) {
            hand.Translate(Axis::Right * 2.0f * Clock::Step * frameInSteps);
            world.Step();
            if (frame > 20) {
                // The offset is the one the two had when the joint was connected. The first 21
                // frames at each pace go unchecked to let the motion settle.
                ASSERT_THAT(crate.Position() - hand.Position(), IsNear(Vec3(0, -0.2, 0.2), 0.008f)) << frameInSteps;
            }
        }
    }

    for (int frame = 0; frame < 300; ++frame) {
        // The hand goes 200 * 0.02 = 4 forward, to z = 3.8 behind the wall, then waits. The crate,
        // 0.2 from centre to face, must stay at 3 - 0.2 = 2.8.
        hand.Translate({0, 0, frame < 200 ? 0.02f : 0});
        world.Step();
    }
    EXPECT_NEAR(crate.Position().z, 2.8, 0.15);
}

}  // namespace
}  // namespace cw
