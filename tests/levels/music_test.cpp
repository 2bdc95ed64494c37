#include "levels/music.h"
#include "platform/audio/audio_source.h"
#include "support/test_world.h"

namespace cw {
namespace {

size_t Count(const std::string& text, const std::string& part) {
    size_t count = 0;
    for (size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1)) ++count;
    return count;
}

TEST(Music, WaitsOutItsDelayThenFadesAtItsOwnPace) {
    TestWorld world;
    world.Load(R"(
- name: Music
  components:
    AudioSource: { Positional: false, Volume: 0.1 }
    Music: { TrackPool: [theme_after_hours] }
)");
    Music& music = world.The<Music>();
    world.StepSeconds(2.5f);
    EXPECT_EQ(Count(world.Log(), "Next track"), 0u) << "a track waiting to start counts as playing";
    world.StepSeconds(1);
    ASSERT_TRUE(music.AudioSource()->IsPlaying());

    music.SetVolume(0.075f);
    music.Stop(5);
    world.Step();
    EXPECT_NEAR(music.AudioSource()->Volume, 0.1f, 0.001f) << "a fade starts from the player's own volume";
    world.StepSeconds(9.5f);
    EXPECT_FALSE(music.m_isPaused);
    world.StepSeconds(0.6f);
    EXPECT_TRUE(music.m_isPaused);
    EXPECT_FALSE(music.AudioSource()->IsPlaying());
    world.StepSeconds(1);
    EXPECT_EQ(Count(world.Log(), "Next track"), 0u) << "no new track while paused";

    music.UnPause();
    EXPECT_TRUE(music.AudioSource()->IsPlaying());
    EXPECT_FLOAT_EQ(music.AudioSource()->Volume, 0.1f);
}

TEST(Music, ASecondPlayerGivesWay) {
    TestWorld world;
    world.Load(R"(
- { name: First, components: { AudioSource: { Positional: false }, Music: { TrackPool: [theme_wet_paint] } } }
- { name: Second, components: { AudioSource: { Positional: false }, Music: } }
)");
    world.StepSeconds(5);
    EXPECT_EQ(FindComponents<Music>().size(), 1u);
    EXPECT_TRUE(world["First"].Get<Music>());
}

TEST(Music, SaysOnceThatItsPoolIsEmpty) {
    TestWorld silent;
    silent.Load("- { name: Silent, components: { AudioSource: { Positional: false }, Music: } }");
    silent.StepSeconds(5);
    EXPECT_EQ(Count(silent.Log(), "Not enough music clips"), 1u);
}

}  // namespace
}  // namespace cw
