/*
 * Plays music from the test server through the real player and judges it by the callbacks it fires
 * and by the loudness of the mix. The fixture counts starts and stops and gathers error texts,
 * while its waiting helper steps the world until a condition holds, so the tests wait for events
 * and not for fixed times. The cases cover a track that ends, a playlist that leads to a stream,
 * and addresses that must fail. A last test checks the playlist parser alone, without world or
 * server.
 */
#include "platform/audio/stream_player.h"
#include "platform/audio/audio.h"
#include "support/test_server.h"

namespace cw {
namespace {

/// The real player on the companion server's music, heard through the memory mix.
class Streaming : public testing::Test {
protected:
    Streaming() {
        Service<Audio>();
        player.OnPlaybackStarted.Add(&listener, [this](const std::string&) { ++started; });
        player.OnPlaybackStopped.Add(&listener, [this](const std::string&) { ++stopped; });
        player.OnError.Add(&listener, [this](const std::string&, const std::string& why) { errors.push_back(why); });
    }

    std::string Url(const std::string& path) const { return fmt::format("http://{}/{}", server.Address(), path); }

    /// Network replies come on the real clock.
    bool Within(float seconds, const std::function<bool()>& condition) {
        // The short real sleep before each check keeps the stepped seconds from running out before
        // a reply has had time to cross the network.
        return world.StepUntil(
            [&] {
                std::this_thread::sleep_for(std::chrono::milliseconds(2));
                return condition();
            },
            seconds);
    }

    // Members are built in the order they stand in, so the world exists before the server and
    // before the service call that sets `player`.
    TestWorld world;
    TestServer server;
    StreamPlayer& player = Service<StreamPlayer>();
    Tracked listener;
    int started = 0, stopped = 0;
    std::vector<std::string> errors;
};

TEST_F(Streaming, PlaysAnOggTrackToItsEnd) {
    player.Address = Url("music/night_shift/01+-+Tag+Intro.ogg");
    player.Play();
    ASSERT_TRUE(Within(10, [&] { return started == 1; })) << fmt::format("{}", fmt::join(errors, "; "));
    // A report of the start does not prove that sound comes out, so the mix itself must rise above
    // 0.01.
    ASSERT_TRUE(Within(2, [&] { return Service<Audio>().Loudness() > 0.01f; }));
    EXPECT_TRUE(player.IsPlaying());
    ASSERT_TRUE(Within(20, [&] { return stopped == 1; })) << "the track ends by itself";
    EXPECT_FALSE(player.IsPlaying());
    EXPECT_TRUE(errors.empty());
}

TEST_F(Streaming, FollowsAPlaylistToAnEndlessMp3Stream) {
    player.Address = Url("radio/chromwall_fm.m3u");
    player.Play();
    ASSERT_TRUE(Within(10, [&] { return started == 1; })) << fmt::format("{}", fmt::join(errors, "; "));
    // Longer than the station's sound, which the server plays round and round.
    world.StepSeconds(70);
    EXPECT_TRUE(player.IsPlaying());
    EXPECT_EQ(stopped, 0);

    player.Pause(true);
    EXPECT_TRUE(player.IsPaused());
    world.StepSeconds(0.5f);
    EXPECT_LT(Service<Audio>().Loudness(), 0.001f);
    player.Stop();
    // Nothing steps the world between `Stop` and this check, so the callback has to run inside the
    // call.
    EXPECT_EQ(stopped, 1) << "stopping says so at once";
    EXPECT_FALSE(player.IsPlaying());
}

TEST_F(Streaming, RefusesWhatIsNotOnTheWebAndReportsDeadStreams) {
    for (const std::string& address :
         {std::string("file:///etc/passwd"), std::string("/etc/passwd"), Url("radio/off_air")}) {
        // An error left from the address before would end the wait below at once.
        errors.clear();
        player.Address = address;
        player.Play();
        ASSERT_TRUE(Within(10, [&] { return !errors.empty(); })) << address;
        EXPECT_FALSE(player.IsPlaying()) << address;
    }
    EXPECT_EQ(started, 0);
}

TEST(Playlists, GiveTheirFirstWebEntry) {
    struct Case {
        std::string text;
        std::optional<std::string> entry;
    };
    // Entries that are not on the web are passed over, not returned: in the second case `File1` is
    // a local file, so the answer is `File2`.
    for (const Case& c : {Case{"#EXTM3U\n#EXTINF:-1,Radio\nhttp://a.example/live\n", "http://a.example/live"},
                          {"[playlist]\nNumberOfEntries=2\nFile1=file:///etc/passwd\nFile2=https://b.example/s.mp3\n",
                           "https://b.example/s.mp3"},
                          {"/home/someone/song.ogg\nsmb://share/song.ogg\n", std::nullopt},
                          {"", std::nullopt}}) {
        EXPECT_EQ(FirstPlaylistEntry(c.text), c.entry) << c.text;
    }
}

}  // namespace
}  // namespace cw
