/*
 * Checks that a worn item's address is the store's address, then the user id as a single escaped
 * path segment, then the item's name and suffix.
 */
#include "artwork/customise/wearable_textures.h"
#include "platform/scene/settings.h"
#include "support/test_world.h"

namespace cw {
namespace {

TEST(WornItems, AreReadFromTheClaimedOwnersFolderAndNowhereElse) {
    const TestWorld world;
    const std::string store = Service<Settings>().Get("ItemStoreUrl");
    // A raw slash or ".." in an id could lead out of the owner's folder, so both are escaped; "ë"
    // is two bytes in UTF-8 and becomes %C3%AB.
    const std::pair<std::string_view, std::string_view> cases[] = {
        {"5f0c-27ab", "5f0c-27ab/BaseballCap_D.png"},
        {"../../../etc/passwd", "%2E%2E%2F%2E%2E%2F%2E%2E%2Fetc%2Fpasswd/BaseballCap_D.png"},
        {"..", "%2E%2E/BaseballCap_D.png"},
        {"Zoë #1?", "Zo%C3%AB%20%231%3F/BaseballCap_D.png"},
    };
    for (const auto& [userId, address] : cases) {
        EXPECT_EQ(ItemTextureUrl(std::string(userId), "BaseballCap", "_D"), store + std::string(address)) << userId;
    }
}

}  // namespace
}  // namespace cw
