/*
 * Plays scripts in the game and compares the pictures they leave in the journey's folder, and
 * looks through the files that a save puts in the data folder. A later play builds on what an
 * earlier one left, so the order of the plays matters.
 */
#include "artwork/storage/save_folder.h"
#include "platform/core/folders.h"
#include "platform/formats/image.h"
#include "support/journey.h"

namespace cw {
namespace {

TEST(journey, save_and_reload) {
    const Journey journey;
    ASSERT_TRUE(journey.Play("paint_and_save", {.level = "Alleyway"}));
    // Needs the save of the play before it, and leaves the second of the two pictures compared
    // below.
    ASSERT_TRUE(journey.Play("come_back", {.level = "Alleyway"}));
    const Image painted = *ReadImage(journey.Folder() / "before_quitting.png");
    EXPECT_TRUE(*ReadImage(journey.Folder() / "after_restart.png") == painted);

    const std::vector<Path> saves = Subfolders(journey.DataFolder() / "Saves/Alleyway");
    // Coming back must not add a second save, and the checks below rely on saves[0] being there.
    ASSERT_EQ(saves.size(), 1u);
    EXPECT_THAT(saves[0].filename(), testing::MatchesRegex("20..-..-.._..-..-..-[AP]M"));
    // With the check above, the picture before quitting, the one after the restart and the stored
    // paint must all be equal.
    EXPECT_TRUE(*ReadImage(saves[0] / SaveFile::Paint) == painted);
    EXPECT_EQ(ReadImage(saves[0] / SaveFile::Thumbnail)->Size(), IVec2(640, 360));
    EXPECT_EQ(ReadImage(saves[0] / SaveFile::Snapshot)->Size(), IVec2(1920, 1080));
    EXPECT_GT(std::filesystem::file_size(saves[0] / SaveFile::Replay), 0u);
    const std::filesystem::directory_iterator photos(journey.DataFolder() / "Photos");
    EXPECT_EQ(ReadImage(photos->path())->Size(), IVec2(2560, 1440));
}

TEST(journey, replay) {
    const Journey journey;
    // The replayed strokes must not depend on which of the figure and its can moves first in a frame.
    for (const bool shuffled : {false, true}) {
        SCOPED_TRACE(shuffled);
        // Each pass plays as a user of its own.
        Journey::Setup setup{.level = "Alleyway", .user = shuffled ? "shuffled" : "player"};
        if (shuffled) setup.arguments = {"--shuffle"};
        ASSERT_TRUE(journey.Play("replay", setup));
        // Both passes use the same two file names, so they are compared here, before the next pass
        // can replace them.
        EXPECT_TRUE(*ReadImage(journey.Folder() / "restored.png") == *ReadImage(journey.Folder() / "painted.png"));
    }
}

}  // namespace
}  // namespace cw
