#include "levels/ambient_sound.h"
#include "platform/audio/audio.h"
#include "platform/audio/audio_source.h"
#include "support/test_world.h"

namespace cw {
namespace {

TEST(Train, CrossesItsTrackInItsTimeThenRestsForAboutItsDelay) {
    TestWorld world;
    Service<Audio>();
    world.Load(R"(
- name: Train
  components:
    AudioSource: { Clip: train_pass, Positional: false }
    C_SimpleTrainAudio: { MoveDirection: [1, 0, 0], trainTrackDistance: 50, loopDuration: 10, loopDelaySeconds: 20 }
)");
    world.Step();
    Object& train = world["Train"];
    const C_SimpleTrainAudio& run = *train.Get<C_SimpleTrainAudio>();
    EXPECT_NEAR(train.Position().x, -50, 1) << "the first pass starts with the level";
    EXPECT_TRUE(train.Get<AudioSource>()->IsPlaying());
    world.StepSeconds(5);
    EXPECT_NEAR(train.Position().x, 0, 1.5f);
    world.StepSeconds(5.1f);
    EXPECT_FALSE(run.isRunning);
    EXPECT_FALSE(train.Get<AudioSource>()->IsPlaying());
    const float restedAt = train.Position().x;
    EXPECT_NEAR(restedAt, 50, 1.5f);

    // The pause lies between 0.478 and 1.953 times the delay that was set.
    world.StepSeconds(0.47f * 20);
    EXPECT_FALSE(run.isRunning);
    EXPECT_TRUE(world.StepUntil([&] { return run.isRunning; }, 1.5f * 20));
    EXPECT_NEAR(train.Position().x, -50, 1);
}

TEST(Train, WithoutAVoiceWaitsAtTheStartOfItsTrack) {
    TestWorld world;
    world.Load("- { name: Train, components: { C_SimpleTrainAudio: { trainTrackDistance: 30, loopDuration: 4 } } }");
    world.StepSeconds(2);
    EXPECT_THAT(world["Train"].Position(), IsNear(Vec3(0, 0, -30), 0.01f));
}

}  // namespace
}  // namespace cw
