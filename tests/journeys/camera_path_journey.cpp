/*
 * One script must leave a path file named after its level, which a second script in that level
 * then follows.
 */
#include "platform/core/folders.h"
#include "support/journey.h"

namespace cw {
namespace {

TEST(journey, camera_path) {
    const Journey journey;
    ASSERT_TRUE(journey.Play("key_a_path", {.level = "CameraRoom"}));
    EXPECT_TRUE(Exists(journey.DataFolder() / "CameraPaths/CameraRoom.path"));
    EXPECT_TRUE(journey.Play("load_it_again", {.level = "CameraRoom"}));
}

}  // namespace
}  // namespace cw
