/*
 * Loads small levels written as text, and one real level, then steps their time to see that
 * trains, signs, highlights and a smoker move, light up and sound when they should. Each test has
 * its own TestWorld and looks at components between steps. Times add up from the level's start, so
 * changing one step shifts every later check in that test.
 */
#include "levels/ambient_sound.h"
#include "levels/animated_props.h"
#include "levels/visual_aids.h"
#include "platform/animation/animator.h"
#include "platform/audio/audio.h"
#include "platform/audio/audio_source.h"
#include "platform/render/material.h"
#include "platform/render/mesh_renderer.h"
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
    // A track from -50 to 50 in 10 s is 10 units a second, so after 5 s the train is in the
    // middle.
    EXPECT_NEAR(train.Position().x, 0, 1.5f);
    world.StepSeconds(5.1f);
    EXPECT_FALSE(run.isRunning);
    EXPECT_FALSE(train.Get<AudioSource>()->IsPlaying());
    const float restedAt = train.Position().x;
    EXPECT_NEAR(restedAt, 50, 1.5f);

    // The pause lies between 0.478 and 1.953 times the delay that was set.
    world.StepSeconds(0.47f * 20);
    // About 9.5 s into the pause, as 0.1 s of it went by above; the shortest is 0.478 * 20 = 9.56
    // s.
    EXPECT_FALSE(run.isRunning);
    // Another 30 s reaches about 39.5 s, just past the longest pause of 1.953 * 20 = 39.06 s.
    EXPECT_TRUE(world.StepUntil([&] { return run.isRunning; }, 1.5f * 20));
    EXPECT_NEAR(train.Position().x, -50, 1);
}

TEST(Train, WithoutAVoiceWaitsAtTheStartOfItsTrack) {
    TestWorld world;
    world.Load("- { name: Train, components: { C_SimpleTrainAudio: { trainTrackDistance: 30, loopDuration: 4 } } }");
    world.StepSeconds(2);
    // Half of a 4 s pass goes by without movement. The start is one track length back from the
    // origin, along +z when no direction is set.
    EXPECT_THAT(world["Train"].Position(), IsNear(Vec3(0, 0, -30), 0.01f));
}

TEST(Props, ASignLightsItsPartsInTurnAndAHighlightFadesNearTheEye) {
    TestWorld world;
    world.Load(R"(
- name: Sign
  components: { PigSign_Animator: { GlowStateMesh: [A, B, C] } }
  children:
    - { name: A, components: { MeshRenderer: { Mesh: { box: 0.1 } } } }
    - { name: B, components: { MeshRenderer: { Mesh: { box: 0.1 } } } }
    - { name: C, components: { MeshRenderer: { Mesh: { box: 0.1 } } } }
- { name: Eye, tag: MainCamera, components: { Camera: } }
- { template: props/highlight, name: Marker, position: [0, 0, 10] }
)");
    world.Step();
    std::string lit;
    for (int step = 0; step < 4; ++step) {
        world.StepSeconds(0.5f);
        for (const char* part : {"A", "B", "C"}) {
            // With one part lit per half second the four samples read "A B C A ", which meets both
            // checks below.
            if (world[part].Get<MeshRenderer>()->IsEnabled()) lit += part;
        }
        lit += " ";
    }
    EXPECT_THAT(lit, testing::StartsWith("A")) << lit;
    EXPECT_THAT(lit, testing::HasSubstr("B C A")) << "one part at a time, round and round";

    MeshRenderer& marker = *world["Marker"].Get<MeshRenderer>();
    const float full = world["Marker"].Get<DistanceFade>()->_DefaultStrength;
    ASSERT_GT(full, 0);
    struct Case {
        float squaredDistance;
        bool shown;
        float share;
    };
    // Distances are squared: at 30, about 5.5 units from the eye, half the strength is due; at 10,
    // about 3.2 units, the renderer is off and its strength is not looked at.
    for (const auto& [squared, shown, share] : {Case{50, true, 1}, Case{30, true, 0.5f}, Case{10, false, 0}}) {
        world["Marker"].SetPosition({0, 0, std::sqrt(squared)});
        world.Step();
        EXPECT_EQ(marker.IsEnabled(), shown) << squared;
        if (shown) {
            EXPECT_NEAR(marker.OwnMaterial().GetFloat(PropertyId("_HighLight_Strength")), full * share, 0.01f);
        }
    }
}

TEST(Props, TheDepotsSmokerLiftsHisCigaretteOnEachBreak) {
    TestWorld world;
    Service<SceneLoader>().LoadNow("BullShippingDepot").OrThrow();
    world.Step(2);
    const Ref<SmokeBreak> smoker = FindComponent<SmokeBreak>();
    ASSERT_TRUE(smoker);
    const Animator* animator = smoker->Owner().Get<Animator>();
    ASSERT_TRUE(animator) << "a break that nothing shows";
    const Object* hand = smoker->Owner().Find("Arm/Forearm/Cigarette");
    ASSERT_TRUE(hand);
    world.StepSeconds(1);
    // Taken after a second of idling, as the reference for both the raised and the lowered hand.
    const float atRest = hand->Position().y;

    // 1 + 8.5 = 9.5 s is still before the break, 1.8 s more makes 11.3 s, within it, and 6 s more
    // makes 17.3 s, after it.
    world.StepSeconds(8.5f);
    EXPECT_EQ(animator->CurrentState(), "Idle") << "the first break comes 10 s in";
    world.StepSeconds(1.8f);
    EXPECT_EQ(animator->CurrentState(), "Smoking");
    EXPECT_GT(hand->Position().y, atRest + 0.3f) << "to the mouth";
    world.StepSeconds(6);
    EXPECT_EQ(animator->CurrentState(), "Idle");
    EXPECT_NEAR(hand->Position().y, atRest, 0.02f);
}

}  // namespace
}  // namespace cw
