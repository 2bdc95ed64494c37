/*
 * Drives a spray can in front of a wall and records what reaches the wall and what the can
 * announces to its own listeners. Each sprayed frame steps the world and then sprays, and the
 * wall's event yields the painter, the stroke start and the can's angle. A local can does both, a
 * replay only paints, and a remote player's can does neither.
 */
#include "paint/can/spray_can.h"

#include "platform/scene/template.h"
#include "support/test_wall.h"

namespace cw {
namespace {

/// A can 20 cm before the middle of the wall, with what it has told the wall and its listeners.
struct CanAtWall {
    explicit CanAtWall(std::string_view kind) {
        wall.world.AddAsset(
            "templates/holder.yaml",
            fmt::format("{{ position: [0, 0, -0.2], children: [{{ template: paint/spray_can, with: {{ {} }} }}] }}",
                        kind));
        holder = (*LoadAsset<Template>("holder"))->Instantiate();
        can = holder->GetInChildren<SprayCan>();
        // The listeners are attached after these steps, so anything the can announces while
        // starting up is not counted. They capture this, so the struct must stay where it was
        // built.
        wall.world.Step(2);
        can->OnBrushAdded.Add(can.Get(), [this] { ++announcements; });
        can->OnCanSettingsChanged.Add(can.Get(), [this] { ++announcements; });
        wall->OnBrushAdded.Add(can.Get(), [this](int id, int, Vec3, Vec2, float, Vec4, float, bool first, float angle,
                                                 const Object&, const Object&) {
            brushes.push_back({id, first});
            canAngle = angle;
        });
    }

    void SprayFrame(float pressure, bool isReplay = false) {
        wall.world.Step();
        // Sprays twice in one frame on purpose: the second call must add no brush.
        can->Spray(pressure, isReplay);
        can->Spray(pressure, isReplay);
    }

    using Brushes = std::vector<std::pair<int, bool>>;

    TestWall wall;
    Ref<Object> holder;
    Ref<SprayCan> can;
    Brushes brushes;
    float canAngle = 0;
    int announcements = 0;
};

TEST(SprayCan, AddsOneBrushAFrameAndStartsAStrokeAfterEachStop) {
    CanAtWall test("");
    // .0501 starts a stroke and 1 continues it; .05 is too little, lays nothing and ends the
    // stroke, so the next 1 starts another. The locked can adds nothing, which leaves three
    // brushes.
    for (const float pressure : {.0501f, 1.f, .05f, 1.f}) test.SprayFrame(pressure);
    test.can->SetLocked(true);
    test.SprayFrame(1);
    EXPECT_EQ(test.brushes, (CanAtWall::Brushes{{0, true}, {0, false}, {0, true}}));
    EXPECT_EQ(test.announcements, 3);
}

TEST(SprayCan, OfAReplayOrAnotherPlayerIsNeverAnnounced) {
    for (const bool replay : {true, false}) {
        CanAtWall test(replay ? "replay: true" : "remote: true");
        test.can->SetPaintColor(Color::White, 1);
        test.SprayFrame(1, replay);
        // The count is 1 for the replay and 0 for the remote can, yet both must remember the
        // pressure.
        EXPECT_EQ(test.brushes, CanAtWall::Brushes(replay ? 1 : 0, {PainterId::Replay, true}));
        EXPECT_EQ(test.announcements, 0);
        EXPECT_EQ(test.can->LastPressure(), 1);
    }
}

TEST(SprayCan, ReportsItsRollWhicheverWayItNods) {
    CanAtWall test("");
    // The angle follows the sine of the roll, not the roll itself: 30 degrees give -Pi - Pi/2 *
    // 0.5 = -1.25 Pi. Nodding 10 degrees either way may shift it by no more than the tolerance.
    const std::pair<Vec3, float> cases[] = {
        {{0, 0, 0}, -Pi}, {{0, 0, 89.9}, -1.5f * Pi}, {{10, 0, 30}, -1.25f * Pi}, {{-10, 0, 30}, -1.25f * Pi}};
    for (const auto& [turn, angle] : cases) {
        test.holder->SetLocalRotation(Euler(turn));
        test.SprayFrame(1);
        EXPECT_NEAR(test.canAngle, angle, .02) << turn;
    }
}

}  // namespace
}  // namespace cw
