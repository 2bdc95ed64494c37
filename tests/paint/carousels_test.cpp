#include "paint/menus/carousel_cap_selector.h"
#include "paint/menus/paint_can_menu.h"
#include "player/shared/helpers.h"
#include "support/test_world.h"

namespace cw {
namespace {

TEST(CapCarousel, JumpsToAChosenCapWithoutSliding) {
    TestWorld world;
    world.Load("- template: levels/spawn_point");
    world.StepSeconds(0.3f);
    CarouselCapSelector& carousel = *PaintCanMenu::Instance()->CarouselCapSelector;
    const std::vector<Object*>& caps = carousel.Owner().Children();
    std::vector<Vec3> slots;
    for (const Object* cap : caps) slots.push_back(cap->LocalPosition());

    // As the paint menu's cap buttons do, while the carousel is out of sight.
    carousel.ChangeRotationIndex(2);
    const int count = std::ssize(caps);
    EXPECT_EQ(carousel.RotationIndex(), count - 2);
    for (int cap = 0; cap < count; ++cap) {
        EXPECT_EQ(caps[cap]->LocalPosition(), slots[Helpers::Wrap(cap + 2, count)]) << cap;
    }
    // The models are in reverse order after the first, so the chosen one is second from the end.
    EXPECT_EQ(caps[count - 2]->LocalPosition(), slots[0]) << "the chosen cap stands on the valve";
}

}  // namespace
}  // namespace cw
