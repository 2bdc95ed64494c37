/*
 * Drives whole level changes through LoadLevel and SceneLoader, with a player rig in the scene,
 * and checks where the player ends up and what they are told. The player's lock marks a change
 * under way, so the tests wait for it to close and then to open in the expected scene. Prefs carry
 * the choice of bundle into a load, while the connection events and the network manager's flag
 * carry the loss of the internet from one level to the next.
 */
#include "multiplayer/network_manager.h"
#include "online/backend/platform_identity.h"
#include "platform/audio/audio.h"
#include "platform/audio/audio_clip.h"
#include "platform/formats/bundle.h"
#include "player/flow/load_level.h"
#include "player/menus/ui_menu.h"
#include "player/phone/phone.h"
#include "player/rig/player.h"
#include "support/test_world.h"

namespace cw {
namespace {

using testing::HasSubstr;

TEST(LevelFlow, WhatCannotBeOpenedLeadsBackToTheStartScreen) {
    TestWorld world;
    // A well-formed bundle with a model and no scene. Without its last byte it serves again as the
    // bundle that is cut short.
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
        // The lock has to be seen first. From the second case on, the player already stands
        // unlocked in StartScreen, and the next wait would succeed before the load had begun.
        ASSERT_TRUE(world.StepUntil([] { return CWVR_Player::Instance()->IsPlayerLocked(); }));
        EXPECT_TRUE(world.StepUntil([&] {
            return world->ActiveSceneName() == "StartScreen" && !CWVR_Player::Instance()->IsPlayerLocked();
        })) << complaint;
        EXPECT_THAT(world.TakeErrors(), HasSubstr(complaint));
        // A name left behind here could steer a later load to the level that has just failed.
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
    // Long enough both for the rig to come to rest at Start and for the arrival effect to finish.
    world.StepSeconds(5);
    EXPECT_THAT(CWVR_Player::Instance()->Owner().Position(), IsNear(world["Start"].Position(), 0.01f));
    EXPECT_FALSE(FindNamed("Arrival")) << "the slow effect removes itself";
}

TEST(LevelFlow, LosingTheInternetInRoomsTakesThePlayerOfflineAndTheNextLevelSaysSo) {
    TestWorld world;
    for (const char* scene : {"StartScreen", "Lobby", "Yard"}) {
        world.AddAsset(fmt::format("scenes/{}.yaml", scene), "- template: levels/spawn_point");
    }
    world.Load("- template: levels/spawn_point");
    world.Step(3);
    std::string heard;
    const Tracked ears;
    Service<Audio>().OnClipStarted.Add(&ears, [&](const AudioClip& clip) { heard += clip.Name() + " "; });
    const auto arrive = [&](const std::string& scene) {
        return world.StepUntil([] { return CWVR_Player::Instance()->IsPlayerLocked(); }) && world.StepUntil([&] {
            return world->ActiveSceneName() == scene && !CWVR_Player::Instance()->IsPlayerLocked();
        });
    };
    const auto phoneShows = [](std::string_view page) {
        const Ref<Phone> phone = Phone::Instance();
        // The page alone is not enough, as the menu can have a current page while the phone is put
        // away.
        return phone->PhoneRoot->IsActive() && phone->Menu->GetCurrentMenuItem()->Name == page;
    };

    struct Case {
        const char* scene;
        bool inRooms;
        const char* after;  ///< Where the player is once the loss has been dealt with.
        bool toldAtOnce;
    };
    // Away from the rooms, a loss is passed over in silence. In Yard the player is told on the
    // spot and again in the next level. In StartScreen the news waits for the next level, and from
    // Lobby the game itself moves the player to StartScreen, where it is told.
    for (const auto& [scene, inRooms, after, toldAtOnce] :
         {Case{"Yard", false, "Yard", false}, Case{"Yard", true, "Yard", true},
          Case{"StartScreen", true, "StartScreen", false}, Case{"Lobby", true, "StartScreen", false}}) {
        SCOPED_TRACE(fmt::format("{}, in rooms: {}", scene, inRooms));
        LoadLevel::Begin(scene);
        ASSERT_TRUE(arrive(scene));
        NetworkManager& network = *NetworkManager::Instance();
        network.AlwaysBeNetworking = inRooms;
        heard.clear();

        CWVR_Platform_Base::Instance()->OnInternetDisconnected.Raise();
        world.Step(2);
        EXPECT_FALSE(network.AlwaysBeNetworking);
        EXPECT_EQ(phoneShows("NoInternet"), toldAtOnce);
        EXPECT_EQ(heard.find("notification") != std::string::npos, toldAtOnce) << heard;

        // When the loss has already set off a load, as in Lobby, a second Begin would compete with
        // it, so one is started just for those who stayed where they were.
        if (std::string_view(after) == scene) LoadLevel::Begin(scene);
        ASSERT_TRUE(arrive(after));
        // The page is up on arrival, but the sound may come up to two seconds later. Clearing here
        // keeps the sounds of the loss and of the load out of that check.
        heard.clear();
        EXPECT_EQ(phoneShows("NoInternet"), inRooms) << "the next level tells a player who was playing with others";
        world.StepSeconds(2);
        EXPECT_EQ(heard.find("notification") != std::string::npos, inRooms) << heard;

        LoadLevel::Begin(scene);
        ASSERT_TRUE(arrive(scene));
        EXPECT_FALSE(phoneShows("NoInternet")) << "it is said once";
        // IsConnectedToInternet is static and outlasts the scene, so it must be true again before
        // the next case starts.
        CWVR_Platform_Base::Instance()->OnNetworkConnected.Raise();
        EXPECT_TRUE(CWVR_Platform_Base::IsConnectedToInternet);
    }
}

}  // namespace
}  // namespace cw
