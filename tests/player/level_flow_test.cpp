#include "platform/formats/bundle.h"
#include "player/flow/load_level.h"
#include "player/rig/player.h"
#include "support/test_world.h"

namespace cw {
namespace {

using testing::HasSubstr;

TEST(LevelFlow, WhatCannotBeOpenedLeadsBackToTheStartScreen) {
    TestWorld world;
    const Bytes sceneless = PackBundle({{"models/box.yaml", {}}});
    world.AddAsset("scenes/StartScreen.yaml", "- template: levels/spawn_point");
    world.AddAsset("scenes/Broken.yaml", "- components: { NoSuchThing: }");
    world.AddAsset("bundles/sceneless", AsText(sceneless));
    world.AddAsset("bundles/cut", AsText(sceneless).substr(0, sceneless.size() - 1));
    world.AddAsset("bundles/noise", "not a bundle at all");
    world.Load("- template: levels/spawn_point");
    world.Step(3);

    const std::array<const char*, 3> cases[] = {
        {"", "", "No level specified in load LoadLevel"},
        {"Nowhere", "", "no scene named 'Nowhere'"},
        {"Broken", "", "NoSuchThing"},
        {"BundleLevel", "missing", "no asset bundles/missing"},
        {"BundleLevel", "../bundles/bundletest", "not a file name"},
        {"BundleLevel", "sceneless", "holds no scene"},
        {"BundleLevel", "cut", "cut short"},
        {"BundleLevel", "noise", "not a bundle"},
    };
    for (const auto& [level, bundle, complaint] : cases) {
        if (*bundle) Prefs().SetString("BundleName", bundle);
        LoadLevel::Begin(level);
        ASSERT_TRUE(world.StepUntil([] { return CWVR_Player::Instance()->IsPlayerLocked(); }));
        EXPECT_TRUE(world.StepUntil([&] {
            return world->ActiveSceneName() == "StartScreen" && !CWVR_Player::Instance()->IsPlayerLocked();
        })) << complaint;
        EXPECT_THAT(world.TakeErrors(), HasSubstr(complaint));
        EXPECT_FALSE(Prefs().Has("LevelName") || Prefs().Has("BundleName"));
    }
}

TEST(LevelFlow, ABundleBringsItsLevelAndARigAndIsThenLetGo) {
    TestWorld world;
    Service<SceneLoader>().LoadNow("BundleLevel").OrThrow();
    ASSERT_TRUE(world.StepUntil([] { return FindNamed("Arrival"); }));
    EXPECT_FALSE(FindNamed("Loading"));
    EXPECT_FALSE(Service<SceneLoader>().Exists("Rooftop"));
    EXPECT_TRUE(world["WorkLight"].IsActive()) << "the level is played with the game's equipment";
    world.StepSeconds(5);
    EXPECT_THAT(CWVR_Player::Instance()->Owner().Position(), IsNear(world["Start"].Position(), 0.01f));
    EXPECT_FALSE(FindNamed("Arrival")) << "the slow effect removes itself";
}

}  // namespace
}  // namespace cw
