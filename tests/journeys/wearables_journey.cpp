/*
 * Paints a cap, checks that the item files in the server folder are byte for byte what was saved,
 * then wears the cap in a second run that takes a photo.
 */
#include "artwork/storage/save_folder.h"
#include "platform/core/folders.h"
#include "platform/formats/image.h"
#include "support/journey.h"

namespace cw {
namespace {

TEST(journey, wearables) {
    const Journey journey;
    ASSERT_TRUE(journey.Play("paint_cap", {.level = "CustomizeBaseballCap"}));
    const std::vector<Path> saves = Subfolders(journey.DataFolder() / "Saves/CustomizeBaseballCap");
    // Guards saves[0] below; a second save would also leave open which one was sent.
    ASSERT_EQ(saves.size(), 1u);
    const std::string id(AsText(*ReadFile(journey.DataFolder() / "user_id.txt")));
    // The id is the file's first line: "123\n" gives 123, and without a line break find returns
    // npos, so the whole text is taken.
    const Path items = journey.DataFolder() / "Server/objects/items" / id.substr(0, id.find('\n'));
    EXPECT_EQ(*ReadFile(items / "BaseballCap_D.png"), *ReadFile(saves[0] / SaveFile::Paint));
    EXPECT_EQ(*ReadFile(items / "BaseballCap_M.png"), *ReadFile(saves[0] / SaveFile::Mask));

    ASSERT_TRUE(journey.Play("wear_cap", {.level = "StartScreen"}));
    const std::vector<Path> photos = [&] {
        std::vector<Path> found;
        for (const auto& entry : std::filesystem::directory_iterator(journey.DataFolder() / "Photos")) {
            found.push_back(entry.path());
        }
        return found;
    }();
    ASSERT_EQ(photos.size(), 1u);
    // The selfie, in which the cap is worn.
    WritePng(journey.Folder() / "selfie.png", *ReadImage(photos[0])).OrThrow();
}

}  // namespace
}  // namespace cw
