/*
 * Records in one level, checks the single file that this leaves, then plays a second script in
 * another level.
 */
#include "artwork/records/record.h"
#include "platform/core/folders.h"
#include "support/journey.h"

namespace cw {
namespace {

TEST(journey, ghost) {
    const Journey journey;
    ASSERT_TRUE(journey.Play("record", {.level = "GhostStudio"}));
    const std::vector<Path> kept = [&] {
        std::vector<Path> files;
        for (const auto& entry : std::filesystem::directory_iterator(journey.DataFolder() / "Saves/GhostStudio")) {
            files.push_back(entry.path());
        }
        return files;
    }();
    ASSERT_EQ(kept.size(), 1u);
    EXPECT_EQ(kept[0].extension(), ".bytes");
    const auto size = std::filesystem::file_size(kept[0]);
    EXPECT_GT(size, 0u);
    // The file must hold whole poses, as one cut short would leave a remainder. An empty file
    // would pass with 0, hence the check before.
    EXPECT_EQ(size % sizeof(Record::SerializablePose), 0u);
    EXPECT_TRUE(journey.Play("haunt", {.level = "CameraRoom"}));
}

}  // namespace
}  // namespace cw
