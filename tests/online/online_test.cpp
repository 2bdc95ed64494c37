/*
 * Exercises the client's online side against a local server that stands in for both the database
 * and the object store: sharing and downloading artworks, the gallery, stencils, the picture cache
 * and the import of old posts. Online sets up the full rig with its phone for tests that follow
 * menu pages; the others load just the component they need. Most operations only start when
 * called, so the tests step the world until a page, a text or a log line shows the outcome. Errors
 * that a test provokes on purpose are taken from the world's log.
 */
#include "artwork/customise/wearable_textures.h"
#include "artwork/storage/headset_storage.h"
#include "artwork/storage/save_folder.h"
#include "online/backend/backend_client.h"
#include "online/backend/obfusticator.h"
#include "online/backend/platform_identity.h"
#include "online/cache/image_cache.h"
#include "online/gallery/community_artwork.h"
#include "online/gallery/gallery_screens.h"
#include "online/gallery/legacy_migration.h"
#include "online/stencils/image_carousel.h"
#include "online/stencils/image_projector.h"
#include "platform/core/folders.h"
#include "platform/core/preferences.h"
#include "platform/formats/image.h"
#include "platform/locale/localization.h"
#include "platform/scene/settings.h"
#include "platform/ui/image.h"
#include "platform/ui/text.h"
#include "player/menus/ui_menu.h"
#include "player/phone/phone.h"
#include "player/rig/player.h"
#include "support/test_server.h"
#include "support/test_world.h"

namespace cw {
namespace {

using Client = ChromwallMongoDB;

/// The real rig, its phone and the backend client, in a level without a wall.
struct Online {
    // The members are built before this body runs, so the level loads with the server already up.
    Online() {
        world.Load("- template: levels/spawn_point", "Studio");
        // Addresses and shared documents contain the user's id, so nothing may start while it is
        // empty. A constructor cannot use the ASSERT macros, which return early, hence EXPECT.
        EXPECT_TRUE(world.StepUntil([] { return !CWVR_Platform_Base::UniqueID.empty(); }));
    }

    static std::string Page() { return Phone::Instance()->Menu->GetCurrentMenuItem()->Name; }
    static Documents Artworks(TestWorld& world) {
        // A failed query comes back as one marker document, so it can't be mistaken for an empty
        // gallery.
        return world.Await(Client::GetAsync("chromwall", "artworkQuest")).value_or(Documents{{{"failed", true}}});
    }

    /// A save folder of the level, with all that sharing needs.
    Path MakeSave(const std::string& level = "Alleyway") const {
        // Sharing takes the level and the timestamp of its document from the last two folder names
        // of this path.
        const Path folder = CWVR_IO_Android::RootPath() / "Saves" / level / "2026-01-02_03-04-05-PM";
        for (const char* name : {SaveFile::Paint, SaveFile::Mask}) WritePng(folder / name, Image(4, 2)).OrThrow();
        WriteJpg(folder / SaveFile::Thumbnail, Image(4, 2, Color::White)).OrThrow();
        return folder;
    }

    TestWorld world;
    TestServer server;
};

TEST(Obfusticator, KeepsTheAddressesScrambledAndGivesThemBackWhole) {
    TestWorld world;
    const Obfusticator scrambler;
    const Settings& settings = Service<Settings>();
    // The third sample adds digits, punctuation and a percent escape to the configured addresses.
    for (const std::string& plain : {settings.Get("BackendHost"), settings.Get("BackendUploadPath"),
                                     std::string("https://ex-1.example.org:8080/a_b/c~d%20[e]")}) {
        const std::string scrambled = scrambler.obfusticate(plain);
        // Each character becomes a group of four hexadecimal digits, so ten characters give forty.
        ASSERT_EQ(scrambled.size(), plain.size() * 4) << scrambled;
        // Each group names a later place in the alphabet than the one before.
        for (size_t at = 4; at < scrambled.size(); at += 4) {
            // Neighbouring groups are compared as numbers and must rise strictly, even where the
            // plain text repeats a letter.
            EXPECT_LT(std::stoul(scrambled.substr(at - 4, 4), nullptr, 16),
                      std::stoul(scrambled.substr(at, 4), nullptr, 16));
        }
        EXPECT_EQ(scrambler.unfusticate(scrambled), plain);
    }
    EXPECT_EQ(Obfusticator::fullPath(Obfusticator::Commands::upload),
              settings.Get("BackendHost") + settings.Get("BackendBasePath") + settings.Get("BackendUploadPath"));
    // Three digits are no whole group, and G is no hexadecimal digit; either one yields an empty
    // text.
    EXPECT_EQ(scrambler.unfusticate("00A"), "");
    EXPECT_EQ(scrambler.unfusticate("00G1"), "");
    // The characters at the end of the alphabet are never used.
    EXPECT_EQ(scrambler.obfusticate("a?"), "ILLEAGAL CHARACTER ? !!!");
}

TEST(Pictures, AnAbsentPictureIsNoWarningButAServerThatCannotBeReachedIs) {
    Online online;
    std::vector<std::string> warnings;
    // Made after the level has loaded, so only warnings from the two fetches count. It is also
    // declared after the vector it writes to and is therefore destroyed before it.
    const LogSink sink([&](LogLevel level, std::string_view line) {
        if (level == LogLevel::Warning) warnings.emplace_back(line);
    });
    // A new player has painted no worn item yet.
    const std::string unworn = ItemTextureUrl(CWVR_Platform_Base::UniqueID, "BaseballCap", "_D");
    // A missing picture is an ordinary answer: no texture, and a log line below the level of a
    // warning.
    EXPECT_FALSE(online.world.Await(CWVR_IO::Instance()->GetOnlineTexture(unworn)));
    EXPECT_THAT(warnings, testing::IsEmpty());
    EXPECT_THAT(online.world.Log(), testing::HasSubstr("There is no picture at " + unworn));

    EXPECT_FALSE(online.world.Await(CWVR_IO::Instance()->GetOnlineTexture("http://127.0.0.1:1/BaseballCap_D.png")));
    ASSERT_EQ(warnings.size(), 1u);
    EXPECT_THAT(warnings[0], testing::StartsWith("http://127.0.0.1:1/BaseballCap_D.png: "));
}

TEST(Sharing, WritesTheDocumentOnlyAfterEveryFileWentUp) {
    Online online;
    Client::Instance()->Share(online.MakeSave().string());
    ASSERT_TRUE(online.world.StepUntil([] { return Online::Page() == "UploadComplete"; }));
    const Documents shared = Online::Artworks(online.world);
    ASSERT_EQ(shared.size(), 1u);
    // Compares the whole text, which fixes the order of the fields as well as their values. The
    // doubled braces are the formatter's escape for single ones.
    EXPECT_EQ(Json(shared[0]).Dump(),
              fmt::format(R"({{"Username":"{}","Level":"Alleyway","UserID":"{}","Timestamp":"2026-01-02_03-04-05-PM",)"
                          R"("LikeCount":0,"Likes":[]}})",
                          CWVR_Platform_Base::Username, CWVR_Platform_Base::UniqueID));
    EXPECT_FALSE(CWVR_Player::Instance()->IsPlayerLocked());

    // The object store refuses a bucket by that name.
    Service<Settings>().Set("ArtworkBucket", "..");
    // The files are refused, so no document may follow them. The count of one below is still the
    // first share's entry.
    Client::Instance()->Share(online.MakeSave("PaintWorkshop").string());
    ASSERT_TRUE(online.world.StepUntil([] { return Online::Page() == "UploadFailed"; }));
    EXPECT_THAT(online.world.TakeErrors(), testing::HasSubstr("HTTP 400"));
    EXPECT_EQ(Online::Artworks(online.world).size(), 1u);
    EXPECT_FALSE(CWVR_Player::Instance()->IsPlayerLocked());
}

TEST(Sharing, ADownloadThatCannotBePlayedLeavesNothingBehind) {
    Online online;
    const Path root = CWVR_IO_Android::RootPath();
    // The first two cases try to leave the save folder through the level and the timestamp, the
    // third names a level that does not exist, and the last is well formed but has no files behind
    // it.
    const ArtworkName cases[] = {
        {.Username = "ana", .Level = "../../x", .Timestamp = "t"},
        {.Username = "ana", .Level = "Alleyway", .Timestamp = ".."},
        {.Username = "ana", .Level = "NoSuchLevel", .Timestamp = "t"},
        {.Username = "nobody", .Level = "Alleyway", .Timestamp = "t"},  // Nothing was shared under that name.
    };
    for (const ArtworkName& artwork : cases) {
        // The previous case ended on the DownloadFailed page. Without going home first, the wait
        // below would be satisfied at once by that old page.
        Phone::Instance()->Menu->GoHome();
        Client::Instance()->DownloadPlayArtwork(artwork);
        ASSERT_TRUE(online.world.StepUntil([] { return Online::Page() == "DownloadFailed"; })) << artwork.Level;
        online.world.TakeErrors();
        EXPECT_FALSE(Exists(root / "Alleyway")) << artwork.Timestamp;
        // An AutoLoad entry would point at an artwork that never arrived.
        EXPECT_EQ(Prefs().GetString("AutoLoad"), "");
        EXPECT_FALSE(CWVR_Player::Instance()->IsPlayerLocked());
    }
}

TEST(Gallery, LikesFollowTheNameAndSkipBrokenDocuments) {
    const Document bare{{"Username", "ana"}, {"Level", "Alleyway"}, {"Timestamp", "t"}, {"Extra", 5}};
    const Document liked = ToggleLike(bare, "ben");
    // The document had no likes, so the list and its count are added at the end, and the unknown
    // field Extra is carried along.
    EXPECT_EQ(Json(liked).Dump(),
              R"({"Username":"ana","Level":"Alleyway","Timestamp":"t","Extra":5,"Likes":["ben"],"LikeCount":1})");
    // Starting from ["ben"], cy's like makes two names, and ben's second toggle removes his,
    // leaving ["cy"] and a count of 1.
    const Document twice = ToggleLike(ToggleLike(liked, "cy"), "ben");
    EXPECT_EQ(Json(*twice.Find("Likes")).Dump(), R"(["cy"])");
    EXPECT_EQ(twice.Text("LikeCount"), "1");

    EXPECT_TRUE(IsWholeArtwork(bare));
    // An artwork needs all three names: the first of these lacks its timestamp, the second has a
    // null in place of the user.
    EXPECT_FALSE(IsWholeArtwork({{"Username", "ana"}, {"Level", "Alleyway"}}));
    EXPECT_FALSE(IsWholeArtwork({{"Username", Json()}, {"Level", "Alleyway"}, {"Timestamp", "t"}}));
}

TEST(Gallery, NamesTheLevelInThePlayersLanguage) {
    Online online;
    // The gallery is not open at this point, so inactive objects have to be included in the
    // search.
    CommunityArtworkItem& tile =
        *Phone::Instance()->Owner().GetAllInChildren<CommunityArtworkItem>(Inactive::Include).at(0);
    for (const auto& [code, name, level] : {std::tuple{"en", "English", "Alleyway"},
                                            {"es", "Spanish", "Callejón"},
                                            {"fr", "French", "Ruelle"},
                                            {"de", "German", "Gasse"}}) {
        Service<Localization>().SetLanguage(name, code);
        // The data is set anew after each change of language, since the level's name is read right
        // after this call.
        tile.SetData({{"Username", "ana"}, {"Level", "Alleyway"}, {"Timestamp", "t"}}, false);
        EXPECT_EQ(tile.LevelNameText->GetText(), level) << code;
    }
}

TEST(Gallery, TheLobbyScreenShowsTheLatestInTurnAndComesRound) {
    TestWorld world;
    TestServer server;
    for (const char* name : {"ana", "ben"})
        ASSERT_TRUE(world.Await(Client::CreateArtworkEntry(name, "1", "Alleyway", "t")));
    // Stored last, so it would be the first on show if incomplete documents were not left out.
    ASSERT_TRUE(world.Await(Client::SetAsync("chromwall", "artworkQuest", {{"Username", "broken"}})));
    world.Load("- template: levels/spawn_point\n- template: artwork/lobby_tv");
    const UIText& artist = *world.The<LobbyTV>().Username;
    std::vector<std::string> shown;
    EXPECT_TRUE(world.StepUntil(
        [&] {
            // The condition runs again and again while a name stays up, so a name is noted only
            // when it differs from the last one. The third entry shows that the screen starts over
            // after the oldest.
            if (!artist.GetText().empty() && (shown.empty() || shown.back() != artist.GetText())) {
                shown.push_back(artist.GetText());
            }
            return shown.size() == 3;
        },
        40));
    // Newest first, and the one without a level or a time is left out.
    EXPECT_THAT(shown, testing::ElementsAre("ben", "ana", "ben"));
    world.TakeErrors();

    std::tm evening{};
    evening.tm_hour = 21;
    evening.tm_min = 5;
    EXPECT_EQ(ClockText(evening), "9:05 PM");
    // Hour 21 became 9 PM; hour 0 has to read as 12 AM. The minute is padded to two digits, the
    // hour is not.
    evening.tm_hour = 0;
    EXPECT_EQ(ClockText(evening), "12:05 AM");
}

TEST(Gallery, WithoutTheGalleryTheLobbyScreenHidesItsPictureAndStops) {
    TestWorld world;
    TestServer server;
    // Stopped before the level loads, so the screen's first request already fails.
    server.Stop();
    world.Load("- template: levels/spawn_point\n- template: artwork/lobby_tv");
    const LobbyTV& tv = world.The<LobbyTV>();
    EXPECT_TRUE(world.StepUntil([&] { return !tv.TVBackgroundImage->Owner().IsActive(); }, 5));
    EXPECT_EQ(tv.Username->GetText(), "");
    world.TakeErrors();
}

TEST(StencilCarousel, TheSlotsAlwaysShowConsecutiveEntries) {
    Online online;
    const Path folder = CWVR_IO_Android::RootPath() / "Stencils";
    for (int i = 0; i < 7; ++i) WritePng(folder / fmt::format("{}.png", i), Image(2, 2, Color::White)).OrThrow();
    // Neither the file with the upper-case ending nor the empty one is listed: further down, the
    // entry before 0 is 6.
    WritePng(folder / "LOUD.PNG", Image(2, 2)).OrThrow();
    ASSERT_TRUE(WriteFileAtomically(folder / "empty.png", {}));
    // Leaves only the stencils in the player's own folder to list.
    online.server.Stop();
    online.world.Load(R"(
        - template: levels/spawn_point
        - name: Carousel
          components:
            ImageCarousel: { ChildrenContainer: Slots, LoadingPanel: Loading, StecilModePanel: Through, SelectedStencilImage: Selected, StamperMaterial: paint/stencil_stamper }
          children:
            - { name: Loading }
            - { name: Through }
            - { name: Selected, components: { UIRect:, UIImage: } }
            - name: Slots
              children:
                - components: { UIRect:, UIImage:, ImageCarouselItem: }
                  repeat: { count: 5, offset: [1, 0, 0] })",
                      "Studio");
    ImageCarousel& carousel = online.world.The<ImageCarousel>();
    ASSERT_TRUE(online.world.StepUntil([&] { return carousel.IsLoaded(); }));
    const auto entries = [&](std::initializer_list<int> indices) {
        std::vector<std::string> addresses;
        for (const int i : indices) addresses.push_back((folder / fmt::format("{}.png", i)).string());
        return addresses;
    };
    // Without the gallery the player's own are listed all the same.
    EXPECT_EQ(carousel.ShownAddresses(), entries({0, 1, 2, 3, 4}));
    carousel.Next();
    EXPECT_EQ(carousel.ShownAddresses(), entries({1, 2, 3, 4, 5}));
    carousel.Prev();
    carousel.Prev();
    // From 1 the first step back leads to 0 and the second wraps to 6, so the five slots run 6, 0,
    // 1, 2, 3.
    EXPECT_EQ(carousel.ShownAddresses(), entries({6, 0, 1, 2, 3}));
    online.world.Step(5);
}

TEST(Projector, ScalesWithDistanceAndBrowsesSmallPictures) {
    // The scale stays at 2 up to a distance of 0.1 and is 0 from 5 on. The midpoint, 2.55, gives
    // half of it, 1.
    const std::pair<float, float> scales[] = {{0, 2}, {0.1f, 2}, {2.55f, 1}, {5, 0}, {9, 0}};
    for (const auto& [distance, scale] : scales) EXPECT_NEAR(ProjectedScale(distance, 2), scale, 1e-4f) << distance;
    EXPECT_EQ(ThumbnailAddress("http://s/stencils/a/tag.png"), "http://s/stencils/a/tag_thumbnail.jpg");
    // Only the PNG address is turned into that of a thumbnail; a JPEG is used as it is.
    EXPECT_EQ(ThumbnailAddress("http://s/stencils/a/tag.jpg"), "http://s/stencils/a/tag.jpg");
}

TEST(ImageCache, KeepsAddressesApartAndForgetsWhatIsGone) {
    TestWorld world;
    TestServer server;
    const TempFolder local;
    // Both pictures are stored as pic.png in different folders, so a cache that went by the file
    // name alone would return the wrong one. Their colours tell them apart.
    for (const char* name : {"one", "two"}) {
        WritePng(local / name, Image(2, 2, name[0] == 'o' ? Color::White : Color::Black)).OrThrow();
        ASSERT_TRUE(world.Await(Client::Upload(local / name, std::string(name) + "/pic.png", "art")));
    }
    const std::string base = fmt::format("http://{}/art/", server.Address());
    world.Load("- { name: Cache, components: { ImageCache: } }");
    ImageCache& cache = world.The<ImageCache>();

    const std::string one = world.Await(cache.Get(base + "one/pic.png"));
    const std::string two = world.Await(cache.Get(base + "two/pic.png"));
    EXPECT_NE(one, two);
    EXPECT_EQ(ReadImage(one)->At(0, 0), Color::White);
    EXPECT_EQ(ReadImage(two)->At(0, 0), Color::Black);
    EXPECT_EQ(world.Await(cache.Get(base + "none/pic.png")), "");
    // A failed fetch must not leave an entry behind that would pass for a cached picture.
    EXPECT_FALSE(cache.IsImageCached(base + "none/pic.png"));
    EXPECT_EQ(cache.GetImage(base + "elsewhere.png"), "");

    // The second load creates a new cache, which has to notice that one file is gone while still
    // finding the other under the same path.
    std::filesystem::remove(one);
    world.Load("- { name: Cache, components: { ImageCache: } }");
    EXPECT_EQ(world.The<ImageCache>().GetImage(base + "one/pic.png"), "");
    EXPECT_EQ(world.The<ImageCache>().GetImage(base + "two/pic.png"), two);
    world.TakeErrors();
}

TEST(LegacyMigration, CopiesEveryPageInReverseAndNothingWhenAPageFails) {
    TestWorld world;
    TestServer server;
    const TempFolder local;
    const auto put = [&](const std::string& name, std::string_view text) {
        ASSERT_TRUE(WriteFileAtomically(local / "page", AsBytes(text)));
        ASSERT_TRUE(world.Await(Client::Upload(local / "page", "pages/" + name, "legacy")));
    };
    // The address ends in "page" and the tool appends an offset to it: 0, 8 and 16 for the three
    // pages.
    Service<Settings>().Set("LegacyArtworkListUrl", fmt::format("http://{}/legacy/pages/page", server.Address()));
    put("page0", "ana|Alleyway|t1<br>Our gallery<br>ben|Rooftop|t2<br>");
    // Holds a repeated entry, one with a fourth field, which is still accepted, and one with too
    // few fields, which is skipped like the plain line on the first page.
    put("page8", "ana|Alleyway|t1<br>\ncy|Alleyway|t3|extra<br>two|fields");

    // The third page is missing.
    world.Load("- { name: Tool, components: { MigrateWordpressPosts: } }");
    EXPECT_TRUE(world.StepUntil([&] { return world.Log().find("writes nothing") != std::string::npos; }));
    EXPECT_THAT(world.TakeErrors(), testing::HasSubstr("offset 16"));
    // Two good pages were read by then, but nothing is written unless all of them arrive. An empty
    // list also proves that the query worked, as a failed one gives a marker document.
    EXPECT_EQ(Online::Artworks(world), Documents());

    put("page16", "dee|Alleyway|t4");
    world.Load("- { name: Tool, components: { MigrateWordpressPosts: } }");
    EXPECT_TRUE(world.StepUntil([&] { return world.The<MigrateWordpressPosts>().IsFinished(); }));
    std::vector<std::string> names;
    for (const Document& artwork : Online::Artworks(world)) names.push_back(artwork.Text("Username"));
    // The pages read ana, ben, ana, cy, dee. Without the repeated ana and turned round, that gives
    // this list.
    EXPECT_THAT(names, testing::ElementsAre("dee", "cy", "ben", "ana"));
    EXPECT_THAT(world.Log(), testing::HasSubstr("Artwork already exists ana"));
}

}  // namespace
}  // namespace cw
