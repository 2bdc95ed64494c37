/*
 * Checks background music and the boombox by stepping a TestWorld through game time. The Music
 * tests need only inline scenes and judge by the audio source, the m_isPaused flag and how often a
 * message was logged. The Boombox test needs a backend: its fixture stores an album and a station,
 * then loads the boombox that reads them. Albums and radio share one StreamPlayer, so the test
 * also checks which of them answers when a stream fails.
 */
#include "levels/music.h"
#include "levels/album_player.h"
#include "levels/radio_player.h"
#include "online/backend/backend_client.h"
#include "online/backend/platform_identity.h"
#include "platform/audio/audio.h"
#include "platform/audio/audio_source.h"
#include "platform/audio/stream_player.h"
#include "player/menus/ui_menu.h"
#include "support/test_server.h"

namespace cw {
namespace {

// The search resumes one character after each hit, so overlapping matches count too: "aa" is found
// twice in "aaa", at 0 and at 1.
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
    // The check at 2.5 seconds catches a player that takes the silence before its track starts for
    // the end of that track and picks another.
    world.StepSeconds(2.5f);
    EXPECT_EQ(Count(world.Log(), "Next track"), 0u) << "a track waiting to start counts as playing";
    world.StepSeconds(1);
    ASSERT_TRUE(music.AudioSource()->IsPlaying());

    music.SetVolume(0.075f);
    music.Stop(5);
    world.Step();
    EXPECT_NEAR(music.AudioSource()->Volume, 0.1f, 0.001f) << "a fade starts from the player's own volume";
    world.StepSeconds(9.5f);
    // With Stop(5) the fade is still going after 9.5 seconds and is over by about 10.1, so the
    // flag is checked on both sides of ten seconds.
    EXPECT_FALSE(music.m_isPaused);
    world.StepSeconds(0.6f);
    EXPECT_TRUE(music.m_isPaused);
    EXPECT_FALSE(music.AudioSource()->IsPlaying());
    world.StepSeconds(1);
    EXPECT_EQ(Count(world.Log(), "Next track"), 0u) << "no new track while paused";

    music.UnPause();
    EXPECT_TRUE(music.AudioSource()->IsPlaying());
    // The volume returns to the 0.1 of the audio source, neither the 0.075 given to SetVolume nor
    // what the fade left.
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
    // The count alone would also pass if First had been the one to go.
    EXPECT_TRUE(world["First"].Get<Music>());
}

TEST(Music, SaysOnceThatItsPoolIsEmpty) {
    TestWorld silent;
    silent.Load("- { name: Silent, components: { AudioSource: { Positional: false }, Music: } }");
    silent.StepSeconds(5);
    EXPECT_EQ(Count(silent.Log(), "Not enough music clips"), 1u);
}

/// A boombox beside the rig, on the companion server's albums and stations and those the test adds.
struct Boombox {
    // Both members exist before this body runs, so the server is up for the first load. That load
    // only brings the connection; the boombox comes with the second, after the album and station
    // are stored, so that it finds them when it reads its lists.
    Boombox() {
        Service<Audio>();
        world.Load("- template: levels/spawn_point", "Studio");
        EXPECT_TRUE(world.StepUntil([] { return CWVR_Platform_Base::IsConnectedToInternet; }));
        const Document album{
            {"album", "Lost Tapes"},
            {"artist", "Chromwall Crew"},
            {"front", "night_shift/cover.jpg"},
            {"tracks", JsonArray{JsonObject{{"name", "Gone"}, {"url", "night_shift/gone.ogg"}},
                                 JsonObject{{"name", "Tag Intro"}, {"url", "night_shift/01+-+Tag+Intro.ogg"}}}}};
        EXPECT_TRUE(world.Await(ChromwallMongoDB::SetAsync("chromwall", "music", album)));
        // The stream refuses it at once, so that the failure does not wait on the network.
        const Document station{{"Title", "Off Air"}, {"Genre", "Silence"}, {"Url", "file:///off_air"}};
        EXPECT_TRUE(world.Await(ChromwallMongoDB::SetAsync("chromwall", "radiostreams", station)));
        world.Load("- template: levels/spawn_point\n- template: props/boombox", "Studio");
        EXPECT_TRUE(world.StepUntil([this] { return albums().TrackCount > 0; }));
    }

    Object& Radio() { return *world["Boombox"].Find("Radio"); }
    static ChromwallMusicPlayer& albums() { return *ChromwallMusicPlayer::Instance(); }
    std::string Page() {
        const UIMenuItem* page = world["Boombox"].Find("Screen")->Get<UIMenu>()->GetCurrentMenuItem();
        return page ? page->Name : "";
    }
    /// The stream plays what it was given, on the real clock of the network.
    bool Streams(const std::string& ending) {
        StreamPlayer& stream = Service<StreamPlayer>();
        return world.StepUntil(
            [&] {
                // The sleep lets real time pass between steps; without it the game-time limit
                // could run out before the network has answered.
                std::this_thread::sleep_for(std::chrono::milliseconds(2));
                return stream.IsPlaying() && stream.Address.ends_with(ending);
            },
            10);
    }

    TestWorld world;
    TestServer server;
};

TEST(Boombox, AnAlbumTrackThatFailsGivesWayToTheNextAndAStationThatFailsSaysSo) {
    Boombox boombox;
    // The radio has been looked at once, so it listens to the shared stream.
    boombox.Radio().SetActive(true);
    EXPECT_TRUE(boombox.world.StepUntil([&] { return boombox.Page() == "BoomboxAlbums"; }));
    ChromwallRadioPlayer::Instance()->Stop();
    boombox.Radio().SetActive(false);

    ChromwallMusicPlayer& albums = Boombox::albums();
    ASSERT_TRUE(albums.Albums);
    // The fixture's album is taken to be the last in the list: with three albums the index is 2.
    albums.BrowseAlbumIndex = static_cast<int>(albums.Albums->size()) - 1;
    albums.PlayAlbum();
    EXPECT_TRUE(boombox.Streams("01+-+Tag+Intro.ogg")) << "after the track that is gone";
    // Track 0, "Gone", has no file to play, so the player moves on to index 1, "Tag Intro".
    EXPECT_EQ(albums.SongIndex, 1);
    // The radio heard the same failure on the shared stream. Had it answered, its ErrorConnecting
    // page would be showing here.
    EXPECT_EQ(boombox.Page(), "BoomboxMain");
    EXPECT_TRUE(albums.IsInMusicPlayerMode);

    boombox.Radio().SetActive(true);
    EXPECT_TRUE(boombox.world.StepUntil([&] { return boombox.Page() == "BoomboxAlbums"; }));
    ChromwallRadioPlayer& radio = *ChromwallRadioPlayer::Instance();
    // The bound of ten ends the search if the station is not in the list; the wait for the error
    // page then tells.
    for (int station = 0; station < 10 && radio.GetCurrentStream()->Text("Title") != "Off Air"; ++station) {
        radio.NextStream();
    }
    radio.Play();
    EXPECT_TRUE(boombox.world.StepUntil([&] { return boombox.Page() == "ErrorConnecting"; }));
    EXPECT_FALSE(Service<StreamPlayer>().IsPlaying());
}

}  // namespace
}  // namespace cw
