/*
 * Covers the tutorial board, which shows one child step at a time, and the two recorders that
 * replay an avatar or a spray can. The board shows nothing until its delay has passed; then a save
 * event or a direct call to NextStep moves it on. The recorder tests deal with the ends of a
 * recording: empty, not yet begun, and full.
 */
#include "player/tutorial/tutorial.h"
#include "artwork/recorders/can_recorder.h"
#include "artwork/recorders/ghost_avatar.h"
#include "artwork/storage/headset_storage.h"
#include "paint/can/spray_can.h"
#include "support/test_world.h"

namespace cw {
namespace {

/// Three steps; the first waits for a save, the others are moved on by hand.
class TutorialSteps : public testing::Test {
protected:
    // Save listens for a save event and calls NextStep on its parent, which the path ".." names.
    // The single step at the end is far shorter than the delay of 1 second, so tests begin with no
    // step shown.
    void SetUp() override {
        world.Load(R"(
- name: Presenter
  components: { TutorialRecordPlayback: }
- name: Steps
  components: { Tutorial: { Delay: 1 } }
  children:
    - name: Save
      components: { PlayerEvents: { EventObject: .., EventToCall: NextStep, m_EventType: SAVE } }
    - name: Second
    - name: Third
)");
        world.Step();
    }

    // Returns all active steps in child order, so two shown at once would fail a check just as
    // none would.
    std::vector<std::string> Shown() {
        std::vector<std::string> shown;
        for (const Object* step : world["Steps"].Children()) {
            if (step->IsActive()) shown.push_back(step->Name());
        }
        return shown;
    }

    Tutorial& Board() { return world["Steps"].Require<Tutorial>(); }

    TestWorld world;
};

TEST_F(TutorialSteps, ShowOneAtATimeFromTheDelayToTheEnd) {
    EXPECT_TRUE(Shown().empty());
    world.StepSeconds(1.1f);
    EXPECT_THAT(Shown(), testing::ElementsAre("Save"));
    CWVR_IO_Android::OnSaveEvent.Raise("a folder");
    // The save event needs a step of the world to take effect, while the direct calls to NextStep
    // below show their result at once.
    world.Step();
    EXPECT_THAT(Shown(), testing::ElementsAre("Second"));
    Board().NextStep();
    EXPECT_THAT(Shown(), testing::ElementsAre("Third"));
    Board().NextStep();
    EXPECT_TRUE(Shown().empty());
    EXPECT_THAT(world.Log(), testing::HasSubstr("We have finished"));
    Board().NextStep();
    EXPECT_EQ(Board().index, 3) << "past the end nothing changes";
}

TEST_F(TutorialSteps, CountOnlyASaveThatComesWhileTheStepIsShown) {
    // This save comes during the delay, when no step is shown, and must not be remembered: Save
    // still appears and waits.
    CWVR_IO_Android::OnSaveEvent.Raise("before");
    world.StepSeconds(1.1f);
    EXPECT_THAT(Shown(), testing::ElementsAre("Save"));
    CWVR_IO_Android::OnSaveEvent.Raise("after");
    // Both saves arrive before the world steps. If each counted, the board would already be at
    // Third.
    CWVR_IO_Android::OnSaveEvent.Raise("again");
    world.Step();
    EXPECT_THAT(Shown(), testing::ElementsAre("Second")) << "the wait fires once";
}

/// What a figure does with a recording that holds nothing, and what the can recorder does at its ends.
TEST(Recordings, AnEmptyOnePlaysNothing) {
    TestWorld world;
    world.Load(R"(
- name: Ghost
  components: { AvatarPlayback: { ReplayPlayer: Figure } }
  children: [{ name: Figure }]
)");
    world.Step();
    AvatarPlayback& ghost = world.The<AvatarPlayback>();
    // Looping is tried as well because an empty recording has no first frame to return to. Either
    // way the figure stays hidden, the frame stays at 0 and no error is logged.
    for (const bool loop : {false, true}) {
        ghost.LoadAndPlaybackAsset({}, loop, true);
        world.Step(3);
        EXPECT_FALSE(ghost.IsPlaying());
        EXPECT_FALSE(world["Figure"].IsActive());
        EXPECT_EQ(ghost.Frame(), 0);
    }
    EXPECT_THAT(world.TakeErrors(), testing::IsEmpty());
}

TEST(Recordings, TheCanRecorderHasNothingToPlayBeforeItsFirstPose) {
    TestWorld world;
    world.Load(R"(
- name: Recorder
  components: { CWVR_Recorder: }
)");
    world.Step();
    CWVR_Recorder& recorder = world.The<CWVR_Recorder>();
    // Nothing has been recorded, so playing must not start, even when asked outright.
    recorder.Play(true);
    world.Step(2);
    EXPECT_FALSE(recorder.IsPlaying());
    EXPECT_EQ(recorder.FrameIndex(), 0);
}

}  // namespace
}  // namespace cw

namespace cw {
namespace {

TEST(Recordings, TheCanRecorderStopsWhenFullAndKeepsTheCanPosedThroughAColourChange) {
    TestWorld world;
    world.Load(R"(
- template: paint/paint_manager
- { name: Held, position: [1, 2, 3], children: [{ template: paint/spray_can, with: { replay: true } }] }
- { name: Replayed, children: [{ template: paint/spray_can, with: { replay: true } }] }
- name: Recorder
  components: { CWVR_Recorder: { Spraycan: /Held/SprayCan, PlaybackSpraycan: /Replayed/SprayCan } }
)");
    world.Step(3);
    CWVR_Recorder& recorder = world.The<CWVR_Recorder>();
    SprayCan& held = world["Held"].Children()[0]->Require<SprayCan>();
    // A pose and a brush stroke take one slot each, which is why playback is over after two steps.
    recorder.RecordPose();
    recorder.RecordBrushStroke(held, true);
    recorder.Play(true);
    world.Step();
    world.Step();
    EXPECT_FALSE(recorder.IsPlaying()) << "two slots, two frames";
    // The replayed can's parent has no position of its own, while the held can's is at (1, 2, 3),
    // so a match can come only from the recorded pose.
    const Pose played = world["Replayed"].Children()[0]->WorldPose();
    EXPECT_THAT(played.position, IsNear(held.Owner().Position(), 1e-4f)) << "the colour change carries no pose";
    // A rotation of length 1 shows that the slot without a pose was not applied as if it held one;
    // an all-zero rotation would have length 0.
    EXPECT_NEAR(glm::length(glm::vec4(played.rotation.x, played.rotation.y, played.rotation.z, played.rotation.w)), 1,
                1e-4f);

    // Two slots are already in use, so the last two calls find the recorder full. The count must
    // stop at Capacity, with a log line and no error.
    for (int i = 0; i < CWVR_Recorder::Capacity; ++i) recorder.RecordPose();
    EXPECT_EQ(recorder.Count(), CWVR_Recorder::Capacity);
    EXPECT_THAT(world.TakeErrors(), testing::IsEmpty());
    EXPECT_THAT(world.Log(), testing::HasSubstr("is full"));
}

}  // namespace
}  // namespace cw
