#include "platform/audio/audio_source.h"
#include "platform/audio/audio.h"
#include "support/test_world.h"

namespace cw {
namespace {

// A voice is told only what changed: every change must still be heard, on the voice that plays now.
TEST(AudioSources, AreHeardAsTheirVolumePlaceAndVoiceChange) {
    TestWorld world;
    Service<Audio>();
    world.Load(R"(
- { name: Ears, components: { AudioListener: {} } }
- name: Hiss
  position: [0, 0, 2]
  components: { AudioSource: { Clip: spray_hiss, Loop: true, MaxDistance: 10 } }
)");
    Object& object = world["Hiss"];
    auto& hiss = object.Require<AudioSource>();
    const auto loudness = [&] {
        world.Step(4);
        return Service<Audio>().Loudness();
    };
    hiss.Play();
    const float full = loudness();
    ASSERT_GT(full, 0.01f);

    hiss.Volume = 0;
    EXPECT_EQ(loudness(), 0) << "silenced";
    hiss.Volume = 1;
    EXPECT_GT(loudness(), full / 2);
    object.SetPosition({0, 0, 20});
    EXPECT_EQ(loudness(), 0) << "out of reach";
    object.SetPosition({0, 0, 2});
    EXPECT_GT(loudness(), full / 2);
    hiss.Mute = true;
    EXPECT_EQ(loudness(), 0) << "muted";

    // A new voice starts from nothing, whatever the last one was told.
    hiss.Stop();
    hiss.Play();
    EXPECT_EQ(loudness(), 0) << "muted still";
    hiss.Mute = false;
    EXPECT_GT(loudness(), full / 2);
}

}  // namespace
}  // namespace cw
