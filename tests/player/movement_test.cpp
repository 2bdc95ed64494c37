/*
 * Checks what the player's hands do in the world: teleporting, gripping, climbing, touching and
 * feeling pulses. Enter loads the rig, a floor and the objects under test, then parks both hands
 * out of the way. From there a test moves a hand with Move and works it with Grip or
 * TeleportButton, each of which steps the world so that the rig catches up. Results are read from
 * object positions, materials and the pulses the scripted device has felt.
 */
#include "paint/can/spray_can.h"
#include "platform/headset/headset.h"
#include "platform/headset/scripted_device.h"
#include "platform/physics/rigid_body.h"
#include "platform/render/mesh_renderer.h"
#include "platform/ui/event_system.h"
#include "player/grab/grip_point.h"
#include "player/rig/player.h"
#include "player/teleport/teleport.h"
#include "support/test_world.h"

namespace cw {
namespace {

/// The real rig on a bare floor, with something under test where the right hand will reach for it.
class Movement : public testing::Test {
protected:
    static inline const Vec3 Reach{0, 1, 0.5};

    // The floor box is 1 thick and centred at -0.5, so its top lies at height 0. The objects are
    // appended to the same YAML list. The hands go one metre to each side, so nothing near Reach
    // is touched until a test moves there.
    void Enter(const std::string& objects) {
        world.Load(R"(
- template: levels/spawn_point
- { name: Floor, layer: Teleport, components: { BoxCollider: { Center: [0, -0.5, 0], Size: [40, 1, 40] } } }
)" + objects);
        world.Step(3);
        Move({-1, 1, 0}, Side::Left);
        Move({1, 1, 0});
    }

    static ScriptedDevice& Device() { return dynamic_cast<ScriptedDevice&>(Service<Headset>().Device()); }
    static Object& Rig() { return CWVR_Player::Instance()->Owner(); }
    static Clutcher_GripPoint& GripPoint() {
        return *CWVR_Player::Instance()->RightRoot->GetInChildren<Clutcher_GripPoint>();
    }

    void Move(Vec3 position, Side side = Side::Right, Vec3 aim = Axis::Forward) {
        Device().placed[side] = Pose{position, LookRotation(aim)};
        world.Step(5);
    }

    // The bool becomes a grip of 1 or 0.
    void Grip(bool down, Side side = Side::Right) {
        Device().next.controllers[side].grip = down;
        world.Step(3);
    }

    // Holding the button aims and letting go makes the jump, so a whole teleport takes a call with
    // true and then one with false.
    void TeleportButton(bool down) {
        Device().next.controllers[Side::Right].one = down;
        world.Step(3);
    }

    TestWorld world;
};

// Without gravity the crate stays at its height with nothing beneath it. The closing line break
// lets a test append further entries.
const std::string Crate =
    "- { template: props/crate, position: [0, 0.8, 0.7], components: { RigidBody: { UseGravity: false } } }\n";

TEST_F(Movement, TeleportLandsOnlyWhereTheLevelAllows) {
    Enter(R"(
- { name: TeleportValidation, components: { BoxCollider: { Size: [10, 8, 10], IsTrigger: true } } }
- { name: Pond, tag: TeleportIgnore, position: [-3, 0, 0], components: { BoxCollider: { IsTrigger: true } } }
- { name: Wall, tag: TeleportDeflect, layer: Teleport, position: [0, 1, 4.5], components: { BoxCollider: { Size: [4, 2, 1] } } }
)");
    // The head is half a metre to the side of the rig's origin. A landing is checked at the eyes,
    // so a teleport that put the rig, and not the head, over the target would be off by 0.5.
    Device().next.head.position = {0.5, 1.7, 0};
    const Vec3 stays{0.5, 0, 0};
    // Each pair is the point aimed at and where the head should end up. The open floor is taken as
    // it is. The wall's face is at z 4, so a hit there lands on the floor at 3.5, half a metre in
    // front. The pond, a point at x 8 beyond the validation box's edge at 5, and an aim into the
    // air leave the player in place.
    const std::pair<Vec3, Vec3> cases[] = {
        {{2, 0, 2}, {2, 0, 2}}, {{1, 1, 4}, {1, 0, 3.5}}, {{-3, 0, 0}, stays}, {{8, 0, 0}, stays}, {{0, 9, 1}, stays}};
    for (const auto& [target, landing] : cases) {
        Rig().SetPosition({});
        Move(Reach, Side::Right, target - Reach);
        // The ray starts at the teleport object and not at the hand itself. Shifting the hand by
        // that offset makes the ray start at Reach and pass through the target. The offset depends
        // on the hand's rotation, so it can be measured only after Move.
        Device().placed[Side::Right]->position -= CWVR_Teleport::Instance()->Owner().Position() - Reach;
        TeleportButton(true);
        TeleportButton(false);
        EXPECT_THAT(world["CenterEyeAnchor"].Position(), IsNear(landing + Vec3(0, 1.7, 0), 0.01f)) << target;
    }
}

TEST_F(Movement, LockingTheTeleportEndsTheAim) {
    Enter("");
    Move(Reach, Side::Right, {0, -1, 1});
    TeleportButton(true);
    ASSERT_TRUE(world["TeleportMarker"].IsActive());
    CWVR_Teleport::Instance()->SetLocked(true);
    EXPECT_FALSE(world["TeleportMarker"].IsActive());
    EXPECT_TRUE(EventSystem::Instance()->IsEnabled());
    // The button is still down when the lock comes; letting go afterwards must not complete the
    // jump.
    TeleportButton(false);
    EXPECT_EQ(Rig().Position(), Vec3(0));
}

TEST_F(Movement, ALockerGivesEachItemItsOwnLockAndUndoesEarlierOnes) {
    const auto locks = [&] {
        return std::array{CWVR_Player::Instance()->IsPlayerLocked(), CWVR_Teleport::Instance()->IsLocked(),
                          world.The<SprayCan>().IsLocked()};
    };
    Enter(R"(
- components: { ItemLockerUnlocker: { LockTeleport: true, LockSprayCan: true } }
- { name: Later, active: false, components: { ItemLockerUnlocker: { LockPlayer: true } } }
)");
    // The extra parentheses keep the commas between the braces from splitting the macro's
    // arguments. The order is player, teleport, spray can.
    EXPECT_EQ(locks(), (std::array{false, true, true}));
    world["Later"].SetActive(true);
    world.Step();
    // The later locker asks for the player alone, so the two earlier locks come off as well.
    EXPECT_EQ(locks(), (std::array{true, false, false}));
}

TEST_F(Movement, AThingGlowsWhileAnyHandTouchesItAndNoneHoldsIt) {
    Enter(Crate);
    // The material is fetched anew on each call, so a swapped material is seen too.
    const auto brightness = [&] {
        return world["Crate"].Require<MeshRenderer>().SharedMaterial()->GetColor("_Color").r;
    };
    const float plain = brightness();
    Move(Reach);
    Move(Reach, Side::Left);
    // Two touching hands add 0.2 once, not 0.4. The glow outlasts the first hand to leave, stops
    // while the crate is held and returns on release.
    EXPECT_FLOAT_EQ(brightness(), plain + 0.2f);
    Move({-1, 1, 0}, Side::Left);
    EXPECT_FLOAT_EQ(brightness(), plain + 0.2f);
    Grip(true);
    EXPECT_EQ(brightness(), plain);
    Grip(false);
    EXPECT_FLOAT_EQ(brightness(), plain + 0.2f);
}

TEST_F(Movement, ATouchPadPulsesTheHandThatTouchesIt) {
    // The right hand always gets the short, strong tone; the left one gets the pad's own.
    struct Case {
        Side side;
        float strength;
        bool stillGoing;
    };
    Enter(R"(
- name: Pad
  position: [0, 1, 0.5]
  components:
    BoxCollider: { Size: [0.2, 0.2, 0.2], IsTrigger: true }
    PlayHapticEvent: { playProcedrual: true, pIntensity: 51, pLength: 200 }
- { name: Shown, active: false, components: { VibrateOnEnable: } }
)");
    for (const auto& [side, strength, stillGoing] : {Case{Side::Right, 1, false}, Case{Side::Left, 0.2f, true}}) {
        Device().felt = {};
        Move(Reach, side);
        EXPECT_FLOAT_EQ(Device().felt[side], strength) << static_cast<int>(side);
        world.StepSeconds(0.1f);
        // Clearing the record mid-pulse means that anything found after the next 0.2 seconds was
        // sent in that time. The right hand's short tone is over by then, while the left one's
        // still runs.
        Device().felt = {};
        world.StepSeconds(0.2f);
        EXPECT_EQ(Device().felt[side] > 0, stillGoing) << static_cast<int>(side);
        Move({side == Side::Right ? 1.f : -1.f, 1, 0}, side);
    }

    // Lets the left hand's pulse run out, so that it is not mistaken for one from the object shown
    // next, which should reach the right hand only.
    world.StepSeconds(1);
    Device().felt = {};
    world["Shown"].SetActive(true);
    world.Step(3);
    EXPECT_GT(Device().felt[Side::Right], 0);
    EXPECT_EQ(Device().felt[Side::Left], 0);
}

TEST_F(Movement, AToggledGripSnapsAToolIntoTheHand) {
    Enter(R"(
- template: props/crate
  position: [0, 0.8, 0.7]
  scale: 0.8
  components:
    Clutcher_Grabbable:
      anchor: { enabled: true, localPosition: [0, 0.4, 0] }
      rotation: { mode: ApplyGripAndOrientation, localOrientation: [0, 0, 90] }
)");
    // In toggle mode a press and release leaves the tool held, and the next press drops it.
    GripPoint().inputIsToggle = true;
    Move(Reach, Side::Right, {1, 0, 1});
    Grip(true);
    Grip(false);
    world.StepSeconds(1);
    EXPECT_THAT(world["Crate"].WorldPose() * Vec3(0, 0.4, 0), IsNear(Reach, 0.01f));
    // The hand aims halfway between x and z, a turn of 45, and the tool's own orientation adds 90
    // about z.
    EXPECT_LT(AngleBetween(world["Crate"].Rotation(), Euler({0, 45, 90})), 2);
    Grip(true);
    EXPECT_FALSE(GripPoint().HoldingSomething());
}

TEST_F(Movement, TheHandIsFreeAgainWhenWhatItHoldsIsDestroyed) {
    Enter(Crate + "- { template: props/paint_tin, position: [1, 1, 1] }");
    Move(Reach);
    Grip(true);
    ASSERT_EQ(GripPoint().HeldObject(), &world["Crate"]);
    // Destroyed while still gripped. If the hand kept hold of it in any way, the grip on the tin
    // below would find the hand occupied.
    world["Crate"].Destroy();
    Grip(false);
    Move({1, 1.2, 1});
    Grip(true);
    EXPECT_EQ(GripPoint().HeldObject(), &world["PaintTin"]);
}

TEST_F(Movement, AThingInBothHandsIsTeleportedOnce) {
    Enter(Crate);
    Move(Reach + Vec3(0.3, 0, 0.1), Side::Right, {1, -0.3, 0});
    Move(Reach - Vec3(0.2, 0, 0), Side::Left);
    for (Side side : {Side::Left, Side::Right}) Grip(true, side);
    ASSERT_TRUE(GripPoint().HoldingSomething());
    // The rig is still at the origin, so this position is also the crate's offset from the rig. If
    // each hand carried the crate along, it would move twice and the offset would grow by the
    // length of the jump.
    const Vec3 held = world["Crate"].Position();
    TeleportButton(true);
    TeleportButton(false);
    // The aim drops 0.3 for each metre forward from a height of 1, reaching the floor over 3
    // metres away, so passing 2 proves a real jump.
    ASSERT_GT(Rig().Position().x, 2);
    EXPECT_THAT(world["Crate"].Position() - Rig().Position(), IsNear(held, 0.02f));
}

TEST_F(Movement, ALadderIsClimbedOnlyByAHandThatIsOnIt) {
    Enter("- { template: props/ladder, position: [-0.2, 0, 0.7] }");
    Move(Reach);
    Grip(true);
    // The hand goes down 0.3 and back a full metre, but the rig only rises by 0.3. The hand is
    // then clear of the ladder, so the second grip and pull must change nothing.
    Move(Reach + Vec3(0, -0.3, -1));
    Grip(false);
    EXPECT_THAT(Rig().Position(), IsNear(Vec3(0, 0.3, 0), 1e-4f));
    Grip(true);
    Move(Reach + Vec3(0, -0.8, -1));
    EXPECT_THAT(Rig().Position(), IsNear(Vec3(0, 0.3, 0), 1e-4f));
}

}  // namespace
}  // namespace cw
