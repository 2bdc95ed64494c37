/*
 * Pins down the edge cases of the player's small helpers: numbers out of range, names that are not
 * found, malformed text and slices that run past the end.
 */
#include "player/shared/helpers.h"
#include "platform/ui/rect.h"
#include "support/test_world.h"

namespace cw {
namespace {

TEST(Helpers, WrapAndRemapStayOnTheirLines) {
    // A negative value wraps to the upper end, and a length of 0 gives the value back instead of
    // dividing by it. The static_asserts also require Wrap to stay constexpr.
    static_assert(Helpers::Wrap(-1, 5) == 4 && Helpers::Wrap(7, 5) == 2 && Helpers::Wrap(-5, 5) == 0);
    static_assert(Helpers::Wrap(3, 0) == 3);
    EXPECT_FLOAT_EQ(Remap(5, 0, 10, 0, 1), 0.5f);
    EXPECT_FLOAT_EQ(Remap(15, 0, 10, 0, 1), 1.5f);
}

TEST(Helpers, LevelsAreCalledByTheirDisplayNamesOnly) {
    const std::pair<std::string_view, std::string_view> cases[] = {
        {"StartScreen", "Bunker"},
        {"startscreen", "startscreen"},
        {"Lobby", "Lobby"},
        {"RarizoZuzoz_BattleGround", "Molten Panes BattleGround"}};
    for (const auto& [scene, shown] : cases) EXPECT_EQ(Helpers::GetFormattedSceneName(scene), shown);
}

TEST(Helpers, TreeSearchesGoDepthFirstAndUpwardsFromTheParent) {
    TestWorld world;
    world.Load(R"(
- name: TreeTop
  children:
    - { name: Early, children: [{ name: Deep, children: [{ name: Target, components: { UIRect: } }] }] }
    - { name: Target }
)");
    Object& root = world["TreeTop"];
    // The two Targets differ by the UIRect. The deep one is found although the other is a direct
    // child, because Early's branch is searched to its end first.
    EXPECT_TRUE(Helpers::GetChildByName(root, "Target")->Get<UIRect>());
    EXPECT_EQ(Helpers::GetChildByName(root, "TreeTop"), nullptr);

    Object& deep = *Helpers::GetChildByName(root, "Deep");
    EXPECT_EQ(Helpers::TraverseParentsAndFind(deep, "TreeTop"), &root);
    EXPECT_EQ(Helpers::TraverseParentsAndFind(deep, "Deep"), nullptr);
    EXPECT_EQ(Helpers::TraverseParentsAndFind(root, "TreeTop"), nullptr);
}

TEST(Helpers, TextsOfNumbersBecomeVectorsOrFail) {
    EXPECT_EQ(*Helpers::StringToVector3("(1.5, 2, 3)"), Vec3(1.5f, 2, 3));
    EXPECT_EQ(*Helpers::StringToVector3("1,2 , 3"), Vec3(1, 2, 3));
    for (const char* bad : {"(1, 2)", "1, x, 3", ""}) EXPECT_FALSE(Helpers::StringToVector3(bad)) << bad;
    // The text has w last, while glm's constructor takes it first. Read in the wrong order, this
    // quarter turn about Y would come out with w at 0.
    const Quat turn = *Helpers::StringToQuaternion("(0, 0.7071068, 0, 0.7071068)");
    EXPECT_FLOAT_EQ(turn.w, 0.7071068f);
    EXPECT_FLOAT_EQ(turn.y, 0.7071068f);
}

TEST(Helpers, SlicesArePaddedOnlyWhenAskedTo) {
    const std::vector<int> five{1, 2, 3, 4, 5};
    // From index 3 there are two numbers left of the four asked for, and padding fills up with
    // zeros.
    EXPECT_EQ(CopySlice<int>(five, 3, 4, true), (std::vector<int>{4, 5, 0, 0}));
    EXPECT_EQ(CopySlice<int>(five, 3, 4, false), (std::vector<int>{4, 5}));
    const std::vector<int> ten(10, 7);
    std::vector<size_t> sizes;
    for (const auto& slice : Slices<int>(ten, 4, false)) sizes.push_back(slice.size());
    EXPECT_EQ(sizes, (std::vector<size_t>{4, 4, 2}));
    EXPECT_EQ(Slices<int>(ten, 4, true).back(), (std::vector<int>{7, 7, 0, 0}));
}

}  // namespace
}  // namespace cw
