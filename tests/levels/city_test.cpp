/*
 * Checks what moves and reacts in a city level: cars that follow nodes, a walker and a dog on a
 * navigation mesh, triggers, and panels coloured by corner. Path and Node assemble the text of a
 * car's level, and Yard is that of a walled ground. Each test loads its text into a TestWorld of
 * its own, lets the components set themselves up, and then reads their fields, the objects'
 * positions or the log.
 */
#include "levels/car_path.h"
#include "levels/triggers.h"
#include "levels/visual_aids.h"
#include "levels/wandering_dog.h"
#include "platform/audio/audio.h"
#include "platform/audio/audio_clip.h"
#include "platform/navigation/nav_mesh.h"
#include "platform/render/mesh.h"
#include "platform/render/mesh_renderer.h"
#include "player/rig/player.h"
#include "support/test_world.h"

namespace cw {
namespace {

// `nodes` is a run of Node() results, whose indentation fits under `children`. `carFields` lands
// inside the braces of CarPath, so it has to bring its own leading comma, as in ", Repeat: false".
std::string Path(const std::string& nodes, const std::string& carFields = "") {
    return R"(
- name: Car
  components:
    CarPath: { NodeParent: /Nodes)" +
           carFields + R"( }
- name: Nodes
  children:
)" + nodes;
}

// Doubled braces come out as single ones. `fields` goes in after the link to the car and its
// comma, so it starts without one.
std::string Node(const std::string& name, Vec3 at, const std::string& fields) {
    return fmt::format(
        "    - {{ name: {}, position: [{}, {}, {}], components: {{ NodeScript: {{ Car: /Car, {} }} }} }}\n", name, at.x,
        at.y, at.z, fields);
}

TEST(CarPath, HandlesFasterPathsLooser) {
    struct Case {
        float speed, threshold, rotation;
    };
    for (const Case& c :
         {Case{10, 0.35f, 30}, {15, 0.25f, 50}, {30, 0.95f, 100}, {150, 1.55f, 150}, {400, 2.5f, 350}}) {
        // A new world for each case, as the car takes its handling from its nodes' speed while it
        // is set up.
        TestWorld world;
        const std::string speed = fmt::format("Speed: {}", c.speed);
        world.Load(Path(Node("A", {0, 0, 0}, speed) + Node("B", {50, 0, 0}, speed)));
        world.Step();
        const CarPath& path = world.The<CarPath>();
        EXPECT_FLOAT_EQ(path.NodeThreshold, c.threshold) << c.speed;
        EXPECT_FLOAT_EQ(path.RotationSpeed, c.rotation) << c.speed;
    }
}

TEST(CarPath, CurvesRoundACurveNodeFromEndToEnd) {
    TestWorld world;
    world.Load(
        Path(Node("A", {0, 0, 0}, "Speed: 5") +
             Node("B", {10, 0, 0},
                  "Speed: 5, CurvePoint: true, EntryDistance: 2, ExitDistance: 3, BefNode: ../A, AftNode: ../C") +
             Node("C", {10, 0, 10}, "Speed: 5")));
    world.Step();
    const CarPath& path = world.The<CarPath>();
    // A, then 100 points along the curve, then C; B only bends the curve.
    ASSERT_EQ(path.points.size(), 102u);
    // The curve begins 2 before B on the way from A, at x = 10 - 2 = 8, and ends 3 past B towards
    // C, at z = 3.
    EXPECT_THAT(path.points[1], IsNear(Vec3(8, 0, 0), 1e-4f));
    EXPECT_THAT(path.points[100], IsNear(Vec3(10, 0, 3), 1e-4f));
    // A quadratic curve has its middle at a quarter of each end and half of B: x = 2 + 5 + 2.5 =
    // 9.5 and z = 0.75. This point lies next to the middle and not on it, hence the wider
    // tolerance.
    EXPECT_THAT(path.points[50], IsNear(Vec3(9.5f, 0, 0.75f), 0.1f));
}

TEST(CarPath, StopsSmoothlyAtTheFirstNodeAndDrivesOn) {
    TestWorld world;
    world.Load(Path(Node("A", {4, 0, 0}, "Speed: 6, StopPoint: true, SmoothStopping: true, StopTime: 1") +
                    Node("B", {20, 0, 0}, "Speed: 6")));
    world["Car"].SetPosition({-10, 0, 0});
    world.Step();
    CarPath& path = world.The<CarPath>();
    ASSERT_TRUE(world.StepUntil([&] { return path.IsWaiting(); }, 20)) << "it never reached the stop";
    EXPECT_NEAR(world["Car"].Position().x, 4, 1);
    EXPECT_FLOAT_EQ(path.NodeAt(0)->Speed, 6) << "the stop's speed comes back for the next lap";
    ASSERT_TRUE(world.StepUntil([&] { return world["Car"].Position().x > 12; }, 20));
    // Halfway from the stop to B the car is still getting up to speed, which shows in the speed of
    // the node it heads for.
    EXPECT_LT(path.NodeAt(1)->Speed, 6) << "it pulls away slowly";
}

TEST(CarPath, StaysAtTheEndWithoutRepeat) {
    TestWorld world;
    world.Load(Path(Node("A", {0, 0, 0}, "Speed: 20") + Node("B", {10, 0, 0}, "Speed: 20"), ", Repeat: false"));
    // Ten units at speed 20 take half a second, so 3 s leave time to drive off again; the second
    // look catches a car that was only passing.
    world.StepSeconds(3);
    EXPECT_NEAR(world["Car"].Position().x, 10, 1);
    world.StepSeconds(1);
    EXPECT_NEAR(world["Car"].Position().x, 10, 1);
}

// Each node is reached as soon as the one before it, so going on to the next node until one is out
// of reach would never end. The test passes only if the step returns.
TEST(CarPath, NodesInOnePlaceStillLetTheFrameGo) {
    TestWorld world;
    world.Load(Path(Node("A", {0, 0, 0}, "Speed: 5") + Node("B", {0, 0, 0}, "Speed: 5")));
    world.StepSeconds(0.5f);
    EXPECT_THAT(world["Car"].Position(), IsNear(Vec3(0), 0.01f));
}

// The ground's top is at y = 0 and reaches 10 each way. The second box is a wall from z = -7 to 7
// across x = 0, which leaves a gap of 3 at each end.
const char* const Yard = R"(
- name: Ground
  components:
    BoxCollider: { Center: [0, -0.5, 0], Size: [20, 1, 20] }
    BoxCollider#2: { Center: [0, 1, 0], Size: [2, 2, 14] }
    NavMeshSurface:
)";

TEST(Navigation, WalksRoundWhatIsInTheWay) {
    TestWorld world;
    world.Load(Yard);
    world.Step();
    const NavMeshSurface& ground = world.The<NavMeshSurface>();
    ASSERT_TRUE(ground.IsReady());
    const NavPath path = ground.CalculatePath({-5, 0, 0}, {5, 0, 0});
    ASSERT_TRUE(path.complete);
    float furthest = 0;
    for (const Vec3& corner : path.corners) furthest = std::max(furthest, std::abs(corner.z));
    EXPECT_GT(furthest, 7) << "the path goes round the end of the wall";
    // This point is 20 beyond the ground's edge with a search radius of 2; the next is only half a
    // unit above the ground.
    EXPECT_FALSE(ground.SamplePosition({0, 0, 30}, 2)) << "nowhere near the ground";
    EXPECT_TRUE(ground.SamplePosition({-5, 0.5f, 0}, 2));
}

TEST(Navigation, AnAgentArrivesAndADogOffTheGroundWaitsWithoutStalling) {
    TestWorld world;
    world.Load(std::string(Yard) + R"(
- { name: Walker, position: [-5, 0, 3], components: { NavMeshAgent: { Speed: 3 } } }
- { template: props/dog, position: [0, 40, 40] }
)");
    world.Step();
    NavMeshAgent& walker = *world["Walker"].Get<NavMeshAgent>();
    // Both ends lie at z = 3, within the wall's reach of 7, so the walker has to go round it too.
    ASSERT_TRUE(walker.SetDestination({5, 0, 3}));
    ASSERT_TRUE(world.StepUntil([&] { return walker.RemainingDistance() <= walker.StoppingDistance; }, 20));
    EXPECT_NEAR(world["Walker"].Position().x, 5, 0.5f);
    // With no ground under it the dog must stay where it was put, while the walker goes on in the
    // same world.
    EXPECT_THAT(world["Dog"].Position(), IsNear(Vec3(0, 40, 40), 0.01f));
}

TEST(Triggers, ForgetOnlyTheKeysThatAreStored) {
    TestWorld world;
    // Stored before the level loads, because loading alone sets off the removal: no step is taken
    // before the checks.
    Prefs().SetString("AutoLoad", "somewhere");
    world.Load("- { components: { ResetPlayerPref: { Prefs: [AutoLoad, NeverStored] } } }");
    EXPECT_FALSE(Prefs().Has("AutoLoad"));
    EXPECT_THAT(world.Log(), testing::HasSubstr("Removing key : AutoLoad"));
    EXPECT_THAT(world.Log(), testing::Not(testing::HasSubstr("NeverStored")));
}

TEST(Triggers, AnswerOnlyTheCollidersTheyNameAndEachEnabling) {
    TestWorld world;
    world.Load(R"(
- template: levels/spawn_point
- name: Volume
  position: [0, 1, 6]
  components:
    BoxCollider: { Size: [0.6, 0.6, 0.6], IsTrigger: true }
    Trigger:
    CollisionTriggerEvent: { ColliderName: Pad, IsCanAssignCollision: true, EventToCall: Play, EventObject: /Bell }
- { name: Bell, components: { AudioSource: { Clip: button_click, Positional: false } } }
- { name: Chime, active: false, components: { AudioSource: { Clip: button_click, Positional: false }, OnEnableEvent: { Delay: 0.5, EventToCall: Play, EventObject: . } } }
- { name: Crate, position: [0, 1, 9], components: { SphereCollider: { Radius: 0.1 }, RigidBody: { IsKinematic: true } } }
- { name: OldHand, position: [0, 1, 9], components: { SphereCollider: { Radius: 0.1 }, RigidBody: { IsKinematic: true } } }
- { name: Pad_Left, position: [0, 1, 9], components: { SphereCollider: { Radius: 0.1 }, RigidBody: { IsKinematic: true } } }
- { name: Pad_Right, position: [0, 1, 9], components: { SphereCollider: { Radius: 0.1 }, RigidBody: { IsKinematic: true } } }
)");
    world.Step(3);
    int rung = 0;
    const Tracked ears;
    // Bell and Chime share this clip, so `rung` counts both; Chime stays inactive until the last
    // part.
    Service<Audio>().OnClipStarted.Add(&ears, [&](const AudioClip& clip) { rung += clip.Name() == "button_click"; });
    std::string entered, left;
    Trigger& trigger = world["Volume"].Require<Trigger>();
    trigger.OnTriggerEvent.Add(&ears, [&](Object* visitor) { entered += visitor->Name() + " "; });
    trigger.TriggerExit.Add(&ears, [&] { left += "out "; });
    CWVR_Player& player = *CWVR_Player::Instance();

    struct Case {
        const char* visitor;
        bool rightHandedAfter;  ///< The player starts right-handed.
        int rings;
    };
    // Pad_Left has to come before Pad_Right: the player starts right-handed, so the right pad's
    // true proves something only after the left pad has changed it.
    for (const auto& [visitor, rightHandedAfter, rings] :
         {Case{"Crate", true, 0}, Case{"OldHand", true, 0}, Case{"Pad_Left", false, 1}, Case{"Pad_Right", true, 1}}) {
        SCOPED_TRACE(visitor);
        rung = 0;
        // Into the middle of the volume, then back to 3 units away, with steps after each move for
        // the physics to report entry and exit.
        world[visitor].SetPosition({0, 1, 6});
        world.Step(3);
        world[visitor].SetPosition({0, 1, 9});
        world.Step(3);
        EXPECT_EQ(player.IsRightHanded(), rightHandedAfter);
        EXPECT_EQ(rung, rings);
    }
    // Two filters on names work apart: the pads ring the bell but are not listed here, and OldHand
    // is listed but rings nothing.
    EXPECT_EQ(entered, "OldHand ") << "a name with Hand anywhere in it";
    EXPECT_EQ(left, "out ");

    rung = 0;
    for (int enabling = 0; enabling < 2; ++enabling) {
        world["Chime"].SetActive(true);
        // 0.4 s is short of the 0.5 s delay and 0.6 s is past it. In the second round `rung` goes
        // from 1 to 2, so each enabling starts the delay anew.
        world.StepSeconds(0.4f);
        EXPECT_EQ(rung, enabling) << "not before its delay";
        world.StepSeconds(0.2f);
        EXPECT_EQ(rung, enabling + 1);
        world["Chime"].SetActive(false);
    }
}

TEST(PaintingData, ColoursACopyCornerByCorner) {
    TestWorld world;
    world.Load(R"(
- name: Panel
  components:
    MeshRenderer: { Mesh: { quad: [1, 1] } }
    PaintingData: { colors: ["#ff0000", "#00ff00", "#0000ff", "#ffffff"] }
)");
    world.Step();
    PaintingData& data = world.The<PaintingData>();
    const MeshRenderer& renderer = *world["Panel"].Get<MeshRenderer>();
    ASSERT_TRUE(data.meshStream);
    EXPECT_EQ(renderer.GetMesh(), data.meshStream);
    EXPECT_EQ(data.meshStream->Data().vertices[0].color, Vec4(1, 0, 0, 1));
    EXPECT_EQ(data.meshStream->Data().vertices[2].color, Vec4(0, 0, 1, 1));

    // One colour for four corners does not fit, so vertex 0 goes from red back to white.
    data.SetColors({Color::Black});
    EXPECT_FALSE(data.enforcedColorChannels) << "a list of another length is no recolouring";
    EXPECT_EQ(data.meshStream->Data().vertices[0].color, Vec4(1)) << "without a colour for each corner, the mesh's own";
}

}  // namespace
}  // namespace cw
