/*
 * Puts the saving, loading and replaying of painted pieces through real files, with a wall in a
 * test world. Studio paints a piece from a seed and PieceIn turns a save folder back into that
 * seed, so a list of seeds says what a level's folders hold, and a 0 marks a piece that is
 * incomplete or mixed. FileFault strikes at a file operation chosen by its number, which lets a
 * test go through a save one operation at a time. The last tests turn to ObjectStream, the file of
 * records that a recording is kept in.
 */
#include <zlib.h>
#include <csignal>

#include <set>

#include "artwork/browsers/artwork_menu.h"
#include "artwork/records/object_stream.h"
#include "artwork/replay/record_replay_system.h"
#include "artwork/storage/headset_storage.h"
#include "artwork/storage/save_folder.h"
#include "artwork/storage/storage_variants.h"
#include "paint/surface/paint_texture.h"
#include "paint/surface/paintable_object.h"
#include "platform/core/folders.h"
#include "platform/render/camera.h"
#include "platform/rooms/room_service.h"
#include "player/menus/ui_menu.h"
#include "player/phone/phone.h"
#include "player/rig/player.h"
#include "support/file_faults.h"
#include "support/test_server.h"
#include "support/test_world.h"

namespace cw {
namespace {

namespace fs = std::filesystem;
using testing::HasSubstr;

// Width and height differ, so that swapped axes would show. The scenes below repeat the size as
// texels: [96, 80], and the two must change together.
const IVec2 WallSize{96, 80};

/// Unlike itself in every direction, and unlike that of another seed.
Image Pattern(int seed, bool opaque = false) {
    Image image(WallSize.x, WallSize.y);
    Random random(seed);
    for (size_t i = 0; i < image.texels.size(); ++i) {
        // An opaque image draws no random number for its alpha bytes, so from the second texel on
        // its colours differ from those of the plain image of the same seed. Compare only with a
        // pattern made with the same flag.
        image.texels[i] = opaque && i % 4 == 3 ? std::byte{255} : static_cast<std::byte>(random.Bits());
    }
    return image;
}

Bytes Gzip(const Bytes& content) {
    const TempFolder folder;
    const gzFile file = gzopen((folder / "packed").c_str(), "wb");
    gzwrite(file, content.data(), content.size());
    // Closing writes out what zlib still holds, so the file is complete only after this. The bytes
    // are read before the folder goes out of scope.
    gzclose(file);
    return *ReadFile(folder / "packed");
}

/// The real rig in front of a small wall.
struct Studio {
    explicit Studio(const Path& dataFolder = {}, const std::string& level = "Studio") : world(dataFolder) {
        Enter(level);
    }

    void Enter(const std::string& level) {
        // Loading the level again makes a new wall, which is how the tests leave a piece behind.
        // IgnoreLoadLastSaved keeps the wall from opening the newest save by itself, so a test
        // starts with a piece only when it draws or loads one.
        world.Load(R"(
            - template: levels/spawn_point
            - template: paint/wall
              with: { texels: [96, 80] }
              components: { PaintableObject: { SaveIncrement: false, IgnoreLoadLastSaved: true } })",
                   level);
        world.Step(10);
    }

    // Looked up at each call, since Enter replaces the wall and a kept reference would outlive it.
    static PaintTexture& Wall() { return *PaintableObject::CurrentPaint(); }
    static Image Paint() { return Service<Graphics>().Read(*Wall().GetPaintRT()); }
    static Image Mask() { return Service<Graphics>().Read(*Wall().GetMaskRT()); }
    static std::string Page() { return Phone::Instance()->Menu->GetCurrentMenuItem()->Name; }
    static std::vector<Path> Saves() { return CWVR_IO::Instance()->GetSaves(false); }

    // Paint gets the seed and mask its negative, so the two layers of a piece never look alike and
    // PieceIn can tell whether they belong together.
    static void Draw(int seed) {
        Wall().SetPaintTexture(Pattern(seed), false);
        Wall().SetMaskTexture(Pattern(-seed, true), false);
    }

    void Save(Camera* camera = nullptr) { world.Await(CWVR_IO::Instance()->SaveAsync(camera)); }
    void Load(const Path& folder) { world.Await(CWVR_IO::Instance()->LoadAsync(folder)); }

    TestWorld world;
};

/// The seed of the piece in a save folder; 0 unless all of it is there and of one piece.
int PieceIn(const Path& folder) {
    const Result<Image> paint = ReadImage(folder / SaveFile::Paint), mask = ReadImage(folder / SaveFile::Mask);
    // Knows the seeds 1 to 3 only; a test that draws another has to raise the bound. The paint of
    // 2 beside the mask of 1 matches no seed and gives 0, as does a folder without its replay.
    for (int seed = 1; seed <= 3 && paint && mask && Exists(folder / SaveFile::Replay); ++seed) {
        if (*paint == Pattern(seed) && *mask == Pattern(-seed, true)) return seed;
    }
    return 0;
}

std::vector<int> PiecesIn(const Path& levelFolder) {
    std::vector<int> pieces;
    // Keeps the order of Subfolders, which the tests expect to be oldest first: a new save appears
    // at the end of the list.
    for (const Path& folder : Subfolders(levelFolder)) pieces.push_back(PieceIn(folder));
    return pieces;
}

TEST(Storage, OnlyTheFirstSaveAfterAGoodLoadOnThisWallGoesIntoItsFolder) {
    Studio studio;
    const auto saveAndList = [&](int seed) {
        studio.Draw(seed);
        studio.Save();
        return PiecesIn(CWVR_IO_Android::GetRootSavePath());
    };
    saveAndList(1);
    EXPECT_EQ(saveAndList(2), std::vector({1, 2})) << "both are of the same second";

    const Path first = studio.Saves()[0];
    ASSERT_TRUE(WriteFileAtomically(first / "notes.txt", {}));
    // The load ties the next save to this folder, so piece 3 takes the place of piece 1 and the
    // list becomes 3, 2. The note beside the piece has to outlast that. The tie is then used up,
    // and the save after it gets a folder of its own.
    studio.Load(first);
    EXPECT_TRUE(studio.Paint() == Pattern(1) && studio.Mask() == Pattern(-1, true));
    EXPECT_EQ(saveAndList(3), std::vector({3, 2}));
    EXPECT_TRUE(Exists(first / "notes.txt"));
    EXPECT_EQ(saveAndList(1), std::vector({3, 2, 1}));

    studio.Load(first);
    // A load that fails also undoes the tie made by the good load before it, so the next save goes
    // into a new folder and not over the first.
    studio.Load(first / "nowhere");
    EXPECT_EQ(saveAndList(2), std::vector({3, 2, 1, 2}));
    studio.Load(first);
    // Coming into the level again, even under the same name, makes another wall, and the tie to
    // the loaded folder does not carry over.
    studio.Enter("Studio");
    EXPECT_EQ(saveAndList(1), std::vector({3, 2, 1, 2, 1}));
}

TEST(Storage, AFailedFileOperationHarmsNothingAndIsShown) {
    Studio studio;
    studio.Draw(1);
    studio.Save();
    const Path level = CWVR_IO_Android::GetRootSavePath(), earlier = studio.Saves()[0];
    int saveEvents = 0, failures = 0;
    CWVR_IO_Android::OnSaveEvent.Add(Phone::Instance().Get(), [&] { ++saveEvents; });
    studio.Draw(2);

    // Each round lets one more file operation pass before the fault: round 0 fails the first,
    // round 1 the second. The loop ends at the first round whose save finishes without reaching
    // its fault, so it covers new operations without a count to maintain.
    for (int call = 0;; ++call) {
        const FileFault fault(call, FileFault::Kind::DiskFull);
        studio.Save(Phone::Instance()->Camera);
        if (!fault.HasStruck()) break;
        SCOPED_TRACE(call);
        // A struck fault need not mean a failed save, so the outcome is read from the phone. The
        // error log, the save event and the folders then all have to agree with that page.
        const bool failed = studio.Page() == "SaveFailed";
        failures += failed;
        EXPECT_EQ(studio.world.TakeErrors().empty(), !failed);
        // Sets the count back to 0 as it reads it, so each round sees only its own events.
        EXPECT_EQ(std::exchange(saveEvents, 0), failed ? 0 : 1);
        EXPECT_EQ(PiecesIn(level), failed ? std::vector({1}) : std::vector({1, 2}));
        EXPECT_FALSE(CWVR_Player::Instance()->IsPlayerLocked());
        EXPECT_TRUE(studio.Paint() == Pattern(2));
        // Takes the new piece away again, so that the next round also starts with piece 1 alone.
        if (!failed) fs::remove_all(studio.Saves().back());
    }
    // The bound is 20 operations: four for each of the four pictures, three for the recording and
    // one for the move. It keeps the loop from passing when the faults reach only a few of them.
    EXPECT_GE(failures, 4 * 4 + 3 + 1) << "four pictures and an empty recording are written; then the folder is moved";
}

TEST(Storage, ADeleteThatFailsKeepsThePieceAndSaysSo) {
    Studio studio;
    for (const int seed : {1, 2}) {
        studio.Draw(seed);
        studio.Save();
    }
    const Path level = CWVR_IO_Android::GetRootSavePath();
    Phone::Instance()->SetVisible(true);
    Phone::Instance()->Menu->SetMenu("Load");
    studio.world.Step();
    UIArtworkMenu& pieces = studio.world.The<UIArtworkMenu>();
    const auto deleteShown = [&](bool failing) {
        pieces.DeleteArtworkClicked();
        std::optional<FileFault> fault;
        // Set only once the question is on the phone, so that operation 0 belongs to the delete
        // and not to what the page reads to show itself. The fault ends with the lambda.
        if (failing) fault.emplace(0, FileFault::Kind::DiskFull);
        Phone::Instance()->Menu->SendConfirmationEvent(true);
        EXPECT_EQ(fault && fault->HasStruck(), failing);
        return studio.Page();
    };

    EXPECT_EQ(deleteShown(true), "DeleteFailed");
    EXPECT_THAT(studio.world.TakeErrors(), HasSubstr("Error occured deleting"));
    EXPECT_EQ(PiecesIn(level), std::vector({1, 2}));
    // The failure has left its own page on the phone, so the list has to be opened again before
    // another delete.
    Phone::Instance()->Menu->SetMenu("Load");
    studio.world.Step();
    EXPECT_EQ(deleteShown(false), "ArtworkDeleted");
    EXPECT_EQ(PiecesIn(level), std::vector({1})) << "the newest is shown first";
}

TEST(Storage, APhotoNeverReplacesAnother) {
    Studio studio;
    const Path photos = CWVR_IO_Android::RootPath() / "Photos";
    const Path ofThisSecond = FreeTimeStampedPath(photos, ".jpg");
    ASSERT_TRUE(WriteFileAtomically(ofThisSecond, Bytes(3)));
    // Both photos are asked for without a step between them, so they compete for one time stamp,
    // and the three-byte file may already hold it.
    for (int photo = 0; photo < 2; ++photo) CWVR_IO::Instance()->TakeAndroidScreenshot(Phone::Instance()->Camera);
    const auto taken = [&] { return std::vector<Path>{fs::directory_iterator(photos), {}}; };
    ASSERT_TRUE(studio.world.StepUntil([&] { return taken().size() == 3 && studio.Page() == "PhotoTaken"; }));

    EXPECT_EQ(fs::file_size(ofThisSecond), 3u);
    for (const Path& file : taken()) {
        // The pattern has no place for a counter after AM or PM, so a clash has to be settled
        // within the time stamp itself.
        EXPECT_THAT(file.filename().native(), testing::MatchesRegex("20..-..-.._..-..-..-[AP]M.jpg"));
        if (file != ofThisSecond) {
            EXPECT_EQ(ReadImage(file)->Size(), IVec2(2560, 1440));
        }
    }
}

TEST(Storage, APhotoThatCannotBeWrittenSaysSoAsAPhoto) {
    Studio studio;
    // Must live until the wait below is over, since the photo is written during later steps and
    // not in the call.
    const FileFault fault(0, FileFault::Kind::DiskFull);
    CWVR_IO::Instance()->TakeAndroidScreenshot(Phone::Instance()->Camera);
    ASSERT_TRUE(studio.world.StepUntil([&] { return fault.HasStruck() && studio.Page() != "GameMode"; }));
    EXPECT_EQ(studio.Page(), "PhotoFailed");
    EXPECT_THAT(studio.world.TakeErrors(), HasSubstr("The photo was not saved"));
}

// Each attempt runs in a new process of this program, which does only that attempt: a process that earlier tests
// have filled with threads cannot fork safely.
constexpr const char* AttemptFolder = "CHROMWALL_KILLED_SAVE_FOLDER";
// The number of the file operation at which the attempt is killed. A negative one asks for the
// first save instead, which runs without a fault.
constexpr const char* AttemptCall = "CHROMWALL_KILLED_SAVE_CALL";

TEST(Storage, AKillInMidSaveLeavesTheOldPieceOrTheNew) {
    // The variable is set only in the processes started below, so this branch is the attempt and
    // the rest of the test is the parent that judges it.
    if (const char* folder = std::getenv(AttemptFolder)) {
        const int call = std::atoi(std::getenv(AttemptCall));
        {
            Studio studio(folder);
            if (call < 0) {
                studio.Draw(1);
                studio.Save();
            } else {
                // Loading first makes the save go into the folder of the old piece, which is the
                // case where a kill could lose it. The fault is made after the load, so its count
                // starts with the save.
                studio.Load(studio.Saves()[0]);
                studio.Draw(2);
                const FileFault fault(call, FileFault::Kind::Kill);
                studio.Save();
            }
        }
        // Leaves at once, without the end of the test run, so the status has to carry any failed
        // check itself. The inner block has already taken the studio down by then.
        std::_Exit(testing::Test::HasFailure() ? 1 : 0);
    }

    const TempFolder data;
    const auto survives = [&](int call) {
        // The filter has to go on matching this test's own name, and the program name that of the
        // test binary; otherwise the attempt would not run this branch.
        Process attempt(
            {ProgramFolder() / "chromwall-tests", "--gtest_filter=Storage.AKillInMidSave*"}, data.Get(),
            data / "attempt.txt",
            {fmt::format("{}={}", AttemptFolder, data.Get().string()), fmt::format("{}={}", AttemptCall, call)});
        const int status = attempt.Wait();
        // A process ended by the kill is reported as 128 + 9 = 137. Any other status than that or
        // 0 means that the attempt itself went wrong.
        EXPECT_TRUE(status == 0 || status == 128 + SIGKILL) << status << ": " << attempt.Output();
        return status == 0;
    };
    ASSERT_TRUE(survives(-1));

    std::set<std::vector<int>> outcomes;
    // Tries 0, 3, 6 and so on to 18, then each number, since the move that brings in the new piece
    // comes near the end. It stops when a save gets through unkilled. Once piece 2 is in place,
    // later attempts load it and save it again, so the result stays 2.
    for (int call = 0; !survives(call); call += call < 16 ? 3 : 1) outcomes.insert(PiecesIn(data / "Saves/Studio"));
    // Both outcomes have to turn up: only piece 1 would mean that no kill came after the change,
    // and only piece 2 that none came before it. A 0 would be a torn piece.
    EXPECT_EQ(outcomes, (std::set<std::vector<int>>{{1}, {2}}));
    EXPECT_LE(Subfolders(data / "Scratch").size(), 1u) << "each run clears away what a killed one left";
}

TEST(Storage, ALayerThatMakesNoSenseStaysClearedWhileTheOtherLoads) {
    Studio studio;
    const Bytes png = *EncodePng(Pattern(1));
    Bytes raw, rawMask;
    AppendRawRows(Pattern(1), 0, WallSize.y, RawLayout::Argb, raw);
    // Rgb rows carry no alpha, so the mask is an opaque pattern, which can come back equal.
    AppendRawRows(Pattern(2, true), 0, WallSize.y, RawLayout::Rgb, rawMask);
    // The order matters: packed is made from the rows as they are, and only then does the comma
    // expression lengthen raw by 50 MiB of zeros for padded. After this line raw is no longer the
    // plain layer.
    const Bytes packed = Gzip(raw), padded = Gzip((raw.resize(raw.size() + (50 << 20)), raw));
    const auto half = [](const Bytes& bytes) { return Bytes(bytes.begin(), bytes.begin() + bytes.size() / 2); };

    const struct {
        const char* name;
        bool isRaw;
        Bytes paint;
        bool loads;
    } cases[] = {
        {"cut-off PNG", false, half(png), false},  {"huge PNG", false, *EncodePng(Image(20000, 1)), false},
        {"raw pair", true, packed, true},          {"cut-off raw", true, half(packed), false},
        {"raw that is no gzip", true, png, false}, {"raw that inflates far beyond the wall", true, padded, true},
    };
    for (const auto& test : cases) {
        const TempFolder save;
        ASSERT_TRUE(WriteFileAtomically(save / (test.isRaw ? SaveFile::RawPaint : SaveFile::Paint), test.paint));
        ASSERT_TRUE(test.isRaw ? WriteFileAtomically(save / SaveFile::RawMask, Gzip(rawMask))
                               : WritePng(save / SaveFile::Mask, Pattern(2, true)));
        // Piece 3 is on the wall first, so a layer that was neither loaded nor cleared would still
        // show it.
        studio.Draw(3);
        studio.Load(save.Get());
        // The mask is good in each case and has to load whatever becomes of the paint. Paint that
        // does not load leaves a blank layer, not piece 3.
        EXPECT_TRUE(studio.Paint() == (test.loads ? Pattern(1) : Image(WallSize.x, WallSize.y))) << test.name;
        EXPECT_TRUE(studio.Mask() == Pattern(2, true)) << test.name;
        EXPECT_FALSE(CWVR_Player::Instance()->IsPlayerLocked());

        if (test.name != std::string_view("raw pair")) continue;
        studio.Enter("DivUvaDadare");
        studio.Load(save.Get());
        // In this level raw paint comes out mirrored from left to right: column 3 shows column 96
        // - 4 = 92, in the same row.
        EXPECT_EQ(studio.Paint().At(3, 7), Pattern(1).At(WallSize.x - 4, 7));
        studio.Enter("Studio");
    }
}

TEST(Storage, AFixedPieceOpensASecondAfterItsLevelStarts) {
    Studio studio;
    studio.Draw(1);
    studio.Save();
    const Path save = studio.Saves()[0];
    // The wall ignores the last save, so only LoadSavedArtwork can bring the piece back. Doubled
    // braces are those that fmt is to leave in the text.
    studio.world.Load(fmt::format(R"(
        - template: levels/spawn_point
        - template: paint/wall
          with: {{ texels: [96, 80] }}
          components: {{ PaintableObject: {{ IgnoreLoadLastSaved: true }} }}
        - components: {{ LoadSavedArtwork: {{ ArtworkFolder: "{}" }} }})",
                                  save.string()),
                      "Studio");
    studio.world.StepSeconds(0.5f);
    EXPECT_FALSE(studio.Paint() == Pattern(1)) << "not yet";
    studio.world.StepSeconds(3);
    EXPECT_TRUE(studio.Paint() == Pattern(1));
}

TEST(Storage, AFolderThatCannotBeOpenedIsRefusedAndAKeyThatNamesNoneIsNone) {
    Studio studio;
    studio.Draw(1);
    studio.Save();
    const Path saved = studio.Saves()[0];
    // Shown among the pieces, but the load reads its name as two folders.
    const Path backslashed = CWVR_IO_Android::GetRootSavePath() / "2026-01-02\\piece";
    // A full copy of a good piece, so that nothing but the folder's name can be the reason for
    // refusing it.
    fs::copy(saved, backslashed);
    for (const Path& folder : {backslashed, saved / "gone"}) {
        SCOPED_TRACE(folder.string());
        // Piece 2 differs from what both folders would give, so a wall that was cleared or partly
        // loaded would show.
        studio.Draw(2);
        studio.Load(folder);
        EXPECT_EQ(studio.Page(), "OpenFailed");
        EXPECT_TRUE(studio.Paint() == Pattern(2)) << "the wall is as it was";
        EXPECT_FALSE(CWVR_Player::Instance()->IsPlayerLocked());
    }

    // A key of another kind than a text opens what no key would: the newest piece.
    Prefs().SetInt("AutoLoad", 7);
    // This wall leaves out IgnoreLoadLastSaved, so it opens a piece by itself as it starts, and
    // the key is used up in doing so.
    studio.world.Load(R"(
        - template: levels/spawn_point
        - template: paint/wall
          with: { texels: [96, 80] }
          components: { PaintableObject: { SaveIncrement: false } })",
                      "Studio");
    ASSERT_TRUE(studio.world.StepUntil([] { return PaintableObject::IsReady; }));
    EXPECT_FALSE(Prefs().Has("AutoLoad"));
    EXPECT_TRUE(studio.Paint() == Pattern(1));
}

TEST(Storage, DownloadsMoveUnderSavesAndAClashDeletesNothing) {
    const TempFolder root;
    for (const char* file :
         {"Alleyway/a/x", "Alleyway/b/new", "Saves/Alleyway/b/old", "Subway/c/x", "Cinema/stray", "Attic/d/x"}) {
        ASSERT_TRUE(WriteFileAtomically(root / file, {}));
    }
    // Piece a moves, while b stays in both places because Saves has a b already. Cinema's stray
    // file lies in no piece folder and stays. Attic has the same shape as Subway and still stays,
    // so the folder's name counts too. Subway is left empty by its move and goes.
    CleanUpSaves(root.Get());
    for (const char* file : {"Saves/Alleyway/a/x", "Alleyway/b/new", "Saves/Alleyway/b/old", "Saves/Subway/c/x",
                             "Cinema/stray", "Attic/d/x"}) {
        EXPECT_TRUE(Exists(root / file)) << file;
    }
    EXPECT_FALSE(Exists(root / "Subway"));
}

TEST(Storage, AQuestionLeftUnansweredIsNotAnsweredByALaterYes) {
    Studio studio;
    studio.Draw(1);
    CWVR_IO::Instance()->New();
    Phone::Instance()->Menu->GoHome();
    Phone::Instance()->Menu->SendConfirmationEvent(true);
    // Time enough for a clean wall to arrive, had the late yes still reached the question.
    studio.world.StepSeconds(2);
    EXPECT_TRUE(studio.Paint() == Pattern(1));
}

TEST(Storage, TheDesktopVariantSavesOnlyAPaintedWallsLayers) {
    const TempFolder home;
    // The desktop variant keeps its pieces under the home folder, so this must come before its
    // first save.
    setenv("HOME", home.Get().c_str(), 1);
    Studio studio;
    CWVR_IO& desktop = studio.world->CreateObject("Desktop").Add<CWVR_IO_Windows>();
    studio.world.Await(desktop.SaveAsync(nullptr));
    const Object& anywhere = desktop.Owner();
    // The first save met a wall without a stroke and made only an empty folder. This stroke makes
    // it a painted wall, and Draw then lays known pixels over it.
    studio.Wall().AddBrush(0, 0, {}, {}, 0.1f, Vec4(1), 0, true, 0, anywhere, anywhere);
    studio.world.Step();
    studio.Draw(1);
    studio.world.Await(desktop.SaveAsync(nullptr));

    const std::vector<Path> saves = Subfolders(home / "Documents/Chromwall Graffiti/MyArtwork/Studio");
    ASSERT_EQ(saves.size(), 2u);
    EXPECT_TRUE(fs::is_empty(saves[0]));
    EXPECT_TRUE(*ReadImage(saves[1] / SaveFile::Paint) == Pattern(1));
    EXPECT_TRUE(*ReadImage(saves[1] / SaveFile::Mask) == Pattern(-1, true));
    EXPECT_TRUE(studio.Wall().Owner().IsActive()) << "the player is still looking at it";
    // Newest first, the reverse of what Subfolders gives.
    EXPECT_EQ(CWVR_IO_Windows::GetAllArtwork(), std::vector({saves[1], saves[0]}));

    // Neither it nor the console's holder loads anything, and the console's saves nothing either.
    CWVR_IO& console = studio.world->CreateObject("Console").Add<CWVR_IO_PS4>();
    const auto declines = [&](const std::function<void()>& call) {
        // Only what the call adds to the log counts, so a message from an earlier call cannot pass
        // for this one's.
        const size_t logged = studio.world.Log().size();
        call();
        studio.world.Step(3);
        return studio.world.Log().substr(logged).find("Not implemented!") != std::string::npos;
    };
    EXPECT_TRUE(declines([&] { desktop.Load(saves[1].native()); }));
    EXPECT_TRUE(declines([&] { console.Load(saves[1].native()); }));
    EXPECT_TRUE(declines([&] { console.Save(Phone::Instance()->Camera); }));
    EXPECT_TRUE(studio.Paint() == Pattern(1));
    EXPECT_EQ(Subfolders(saves[0].parent_path()).size(), 2u);
    EXPECT_TRUE(console.GetSaves(true).empty() && console.GetAllArtwork().empty());
}

TEST(Storage, TheDesktopTakesAPictureAndItsThumbnailFromTheCamera) {
    const TempFolder home;
    setenv("HOME", home.Get().c_str(), 1);
    Studio studio;
    const Path thumbnail = home / SaveFile::Thumbnail;
    // What the camera last drew, long ago: its screen has been out of sight since.
    const Color stale{1, 0, 1, 1};
    Service<Graphics>().Clear(*Phone::Instance()->Camera->Target, stale);
    ASSERT_TRUE(studio.world.Await(CWVR_IO_Windows::ScreenshotFromCamera(thumbnail, Phone::Instance()->Camera)));
    EXPECT_EQ(ReadImage(thumbnail)->Size(), IVec2(480, 270));
    EXPECT_THAT(ReadImage(thumbnail)->At(240, 135).Rgba(), testing::Not(IsNear(stale.Rgba(), 0.1f))) << "drawn afresh";
    EXPECT_EQ(ReadImage(home / "Screenshot.jpg")->Size(), IVec2(1920, 1080));

    // Without a camera the call still reports success but writes no file.
    EXPECT_TRUE(studio.world.Await(CWVR_IO_Windows::ScreenshotFromCamera(home / "none.jpg", nullptr)));
    EXPECT_FALSE(Exists(home / "none.jpg"));

    studio.Draw(1);
    ASSERT_TRUE(studio.world.Await(CWVR_IO_Windows::SavePNGTexture(home / "paint.png", studio.Wall().GetPaintRT())));
    EXPECT_TRUE(*ReadImage(home / "paint.png") == Pattern(1));
}

TEST(Storage, LayersWrittenAtAnotherSizeKeepTheirCornersAndNearestTexels) {
    Studio studio;
    studio.Draw(1);
    const Image paint = Pattern(1), mask = Pattern(-1, true);
    const TempFolder folder;
    ASSERT_TRUE(studio.world.Await(studio.Wall().GetTexturesSlow()));
    // A width of 49 is asked for, and a height of 0 leaves the wall's own 80 rows.
    ASSERT_TRUE(studio.world.Await(CWVR_IO::SaveTexturesWithoutDrawingSupport(
        PaintableObject::CurrentPaint(), folder / SaveFile::Paint, folder / SaveFile::Mask, 49, 0)));
    const Image small = *ReadImage(folder / SaveFile::Paint), smallMask = *ReadImage(folder / SaveFile::Mask);
    ASSERT_EQ(small.Size(), IVec2(49, WallSize.y));
    // Column k of 49 is column k * 95 / 48 of 96.
    for (const auto& [column, from] : {std::pair(0, 0), {1, 1}, {24, 47}, {47, 93}, {48, 95}}) {
        // The division rounds down: column 24 gives 47.5 and reads 47, and column 47 gives 93.02
        // and reads 93. The last column, 48, gives exactly 95, the wall's edge.
        EXPECT_EQ(small.At(column, 5), paint.At(from, 5)) << column;
        EXPECT_EQ(smallMask.At(column, 70), mask.At(from, 70)) << column;
    }
}

TEST(Replay, RestoresOnlyWhatWasPutAsideOfThisPiece) {
    Studio studio;
    studio.Draw(1);
    studio.Save();
    const Path save = studio.Saves()[0];
    ASSERT_TRUE(WriteFileAtomically(save / SaveFile::Replay, Bytes(1000, std::byte{0xff})))
        << "six records of nonsense";
    RecordReplaySystem& replay = *RecordReplaySystem::Instance();
    // Playing puts the paint aside, and drawing piece 2 afterwards shows what RestorePaint did:
    // piece 1 is back if it restored, and piece 2 remains if it declined. A failed ASSERT in here
    // leaves only the lambda, not the test.
    const auto playAndRestore = [&](const std::function<void()>& between) {
        studio.Load(save);
        replay.StartPlayback();
        ASSERT_TRUE(replay.IsPlaying() && studio.world.StepUntil([&] { return !replay.IsPlaying(); }));
        between();
        studio.Draw(2);
        replay.RestorePaint();
        studio.world.StepSeconds(2);
    };
    playAndRestore([] {});
    EXPECT_TRUE(studio.Paint() == Pattern(1));
    // Opening a piece drops what was put aside, even when it is the same piece again.
    playAndRestore([&] { studio.Load(save); });
    EXPECT_TRUE(studio.Paint() == Pattern(2));
    playAndRestore([&] { studio.Enter("Elsewhere"); });
    EXPECT_TRUE(studio.Paint() == Pattern(2));
    playAndRestore([&] {
        CWVR_IO::Instance()->New();
        Phone::Instance()->Menu->SendConfirmationEvent(true);
        studio.world.StepSeconds(3);
    });
    EXPECT_TRUE(studio.Paint() == Pattern(2)) << "a clean wall is a new piece";
}

TEST(Replay, GoesOnAcrossAnOpenedPieceWhileConnectedToTheRooms) {
    Studio studio;
    const TestServer server;
    studio.Draw(1);
    studio.Save();
    const Path save = studio.Saves()[0], replay = save / SaveFile::Replay;
    const auto recordsAfterOpeningAndSaving = [&](int records) {
        EXPECT_TRUE(WriteFileAtomically(replay, Bytes(records * sizeof(Record::SerializablePose), std::byte{0xff})));
        studio.Load(save);
        studio.Save();
        // A single folder shows that the save went into the opened piece, so the size read next is
        // that of the file just written.
        EXPECT_EQ(studio.Saves().size(), 1u);
        return fs::file_size(replay) / sizeof(Record::SerializablePose);
    };
    EXPECT_EQ(recordsAfterOpeningAndSaving(6), 6u) << "the piece's own recording goes on";

    RoomService& rooms = Service<RoomService>();
    rooms.SetIdentity("painter", "painter");
    rooms.ConnectUsingSettings();
    ASSERT_TRUE(studio.world.StepUntil([&] { return rooms.IsConnected(); }));
    // The opened file has 13 records, but the save writes the 6 already in hand: while connected,
    // opening a piece does not replace the running recording.
    EXPECT_EQ(recordsAfterOpeningAndSaving(13), 6u) << "the recording of the room goes on";
}

TEST(ObjectStream, WorksOnACopyAndReplacesItsTargetInOneStep) {
    TestWorld world;
    const TempFolder folder;
    const auto record = [](float fov) { return Record::SerializableCamera{.fov = fov}; };
    ASSERT_TRUE(WriteFileAtomically(folder / "kept", Bytes(32 + 5))) << "one record and a stump";
    ObjectStream<Record::SerializableCamera> stream;
    stream.Load(folder / "missing");
    EXPECT_EQ(stream.Length(), -1);

    stream.Load(folder / "kept");
    // The record goes straight after the last whole one, over the five stray bytes, so the length
    // is 2. Reads outside 0 to 1 give an empty record, not an error.
    stream.Write(record(60));
    EXPECT_EQ(stream.Length(), 2);
    for (const auto& [index, fov] : {std::pair(1, 60), {-1, 0}, {2, 0}}) EXPECT_EQ(stream.Read(index).fov, fov);
    // The target lies beneath a plain file, so it cannot be made. The failed save leaves the
    // stream usable, and the write below goes on with it.
    EXPECT_FALSE(stream.Save(folder / "kept/below a file"));
    EXPECT_EQ(fs::file_size(folder / "kept"), 37u);

    stream.Write(record(70));
    {
        // Fails the third file operation, as a move between disks would fail; the save has to
        // reach its target another way.
        const FileFault asIfOnAnotherDisk(2, FileFault::Kind::DiskFull);
        ASSERT_TRUE(stream.Save(folder / "kept"));
    }
    // A good save closes the stream, so it has to be loaded again before it can be read.
    EXPECT_EQ(stream.Length(), -1);
    stream.Load(folder / "kept");
    EXPECT_EQ(stream.Read(2).fov, 70);
}

// A replay reads the recording frame by frame, and comes round again, while the recording goes on.
TEST(ObjectStream, ReadsInTurnWithWritesFindEveryRecordWhereItWasWritten) {
    TestWorld world;
    ObjectStream<Record::SerializableCamera> stream;
    stream.init();
    const auto write = [&](int i) {
        stream.Write({.fov = static_cast<float>(i)});
        ASSERT_EQ(fs::file_size(stream.fullStreamPath()), stream.Length() * sizeof(Record::SerializableCamera))
            << "in the file at once";
    };
    for (int i = 0; i < 700; ++i) write(i);
    int64_t frame = 0;
    // The length grows while the reader goes round. It catches up once, at step 1050, when there
    // are 1050 records, and starts again from 0.
    for (int step = 0; step < 2000; ++step, frame = (frame + 1) % stream.Length()) {
        ASSERT_EQ(stream.Read(frame).fov, static_cast<float>(frame)) << "step " << step;
        if (step % 3 == 0) write(static_cast<int>(stream.Length()));
        if (step % 500 == 0) {
            ASSERT_EQ(stream.Read(frame / 2).fov, static_cast<float>(frame / 2)) << "a jump back";
        }
    }
    // A write at steps 0, 3 and so on to 1998 makes 667.
    EXPECT_EQ(stream.Length(), 700 + 667);
}

}  // namespace
}  // namespace cw
