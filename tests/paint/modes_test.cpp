/*
 * Changes the player's mode and checks what follows from it: which tools are out, which palette is
 * in use and whether the player is locked. The mode is set on the player, and a frame is stepped
 * before the can, the menu and the paint manager are read.
 */
#include "paint/can/spray_can.h"
#include "paint/menus/carousel_picker.h"
#include "paint/menus/paint_can_menu.h"
#include "paint/paint_manager.h"
#include "platform/headset/headset.h"
#include "platform/headset/scripted_device.h"
#include "player/rig/player.h"
#include "support/test_world.h"

namespace cw {
namespace {

TEST(PlayModes, SwapTheToolsAndThePalette) {
    TestWorld world;
    world.Load("- template: levels/spawn_point");
    world.StepSeconds(0.3f);
    CWVR_Player& player = *CWVR_Player::Instance();
    PaintManager& manager = *PaintManager::Instance();
    // Moves off the starting colour, so the change of palette below begins from another choice.
    manager.NextColor();

    player.SetMode(CWVR_Player::Mode::JUST_HANDS);
    world.Step();
    EXPECT_FALSE(world["SprayCan"].IsActiveInHierarchy());

    player.SetMode(CWVR_Player::Mode::MOLTEN_PANES);
    world.Step();
    EXPECT_TRUE(world["SprayCan"].IsActiveInHierarchy());
    EXPECT_FALSE(world["PaintMenu"].IsActive());
    // The can itself turns black, while the manager and the carousel agree on the chosen glass
    // colour.
    EXPECT_EQ(SprayCan::Local()->GetColor(), Color::Black);
    EXPECT_EQ(manager.GetCurrentColorName(), "Ruby Glass");
    EXPECT_EQ(PaintCanMenu::Instance()->Carousel->getSelectedColor(), manager.GetCurrentColor());

    player.SetMode(CWVR_Player::Mode::SPRAYING);
    world.Step();
    EXPECT_TRUE(world["PaintMenu"].IsActive());
    EXPECT_EQ(manager.GetCurrentGroupName(), "Street Classics");
}

// The colour carousel locks the player while it shows; a mode that puts the can away must not keep that lock.
TEST(PlayModes, PuttingTheCanAwayClosesItsCarousel) {
    TestWorld world;
    world.Load("- template: levels/spawn_point");
    world.StepSeconds(0.3f);
    CWVR_Player& player = *CWVR_Player::Instance();
    // The cast to a reference throws if the headset is not the scripted one.
    auto& device = dynamic_cast<ScriptedDevice&>(Service<Headset>().Device());
    // Pushing the stick aside opens the carousel, which stays open and holds the lock after the
    // stick is released.
    device.next.controllers[Side::Right].stick = {1, 0};
    world.Step(2);
    device.next.controllers[Side::Right].stick = {};
    world.Step();
    ASSERT_TRUE(player.IsPlayerLocked());

    player.SetMode(CWVR_Player::Mode::JUST_HANDS);
    world.Step();
    EXPECT_FALSE(player.IsPlayerLocked());

    player.SetMode(CWVR_Player::Mode::SPRAYING);
    // Long enough for a carousel that was merely hidden to show itself or lock the player again.
    world.StepSeconds(1.5f);
    EXPECT_FALSE(player.IsPlayerLocked());
    EXPECT_FALSE(PaintCanMenu::Instance()->Carousel->Owner().IsActive());
    EXPECT_TRUE(SprayCan::Local()->CapRoot->IsActive());
}

}  // namespace
}  // namespace cw
