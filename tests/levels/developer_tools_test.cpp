/*
 * Loads each developer tool into a TestWorld of its own, steps it and reads the result from
 * component fields, the log or the scene loader. The first three tests work on small inline
 * scenes. The last two load the UnitTests level through SceneLoader, where a level change removes
 * some components and keeps others, so counts are taken only after frames have run.
 */
#include "levels/developer_tools.h"
#include "platform/physics/rigid_body.h"
#include "platform/render/mesh_renderer.h"
#include "support/test_world.h"

namespace cw {
namespace {

TEST(DeveloperTools, ADamagedThingReddensAndFallsWhenSpent) {
    TestWorld world;
    world.Load(
        "- { name: Target, components: { MeshRenderer: { Mesh: { box: 0.5 } }, BoxCollider:, CWVR_Damagable: } }");
    world.Step();
    CWVR_Damagable& target = world.The<CWVR_Damagable>();
    // TakeDamage takes its amount off Health. One hit of 0.5 leaves 0.5 and adds no RigidBody; the
    // second brings Health to 0, and that is when the body must appear.
    target.TakeDamage(0.5f);
    EXPECT_FLOAT_EQ(target.Health, 0.5f);
    EXPECT_FALSE(world["Target"].Get<RigidBody>());
    target.TakeDamage(0.5f);
    EXPECT_TRUE(world["Target"].Get<RigidBody>()) << "physics takes over once nothing is left";
    EXPECT_THAT(world.Log(), testing::HasSubstr("Applying damage to Target -> 0.5"));
}

TEST(DeveloperTools, TheShaderChangerCyclesFromTheStart) {
    TestWorld world;
    world.Load("- { components: { ShaderChanger: { Shaders: [standard, matte, unlit] } } }");
    ShaderChanger& changer = world.The<ShaderChanger>();
    std::vector<int> seen;
    for (int i = 0; i < 4; ++i) {
        changer.NextShader();
        seen.push_back(changer.index);
    }
    // The index moves before it is recorded, so the first call gives 1, and with three shaders the
    // third call wraps from 2 to 0.
    EXPECT_EQ(seen, (std::vector<int>{1, 2, 0, 1}));
}

TEST(DeveloperTools, AMessageCarriesAnObjectByTheNameOfItsType) {
    TestWorld world;
    world.Load("- { components: { JsonTest: } }");
    EXPECT_THAT(world.Log(), testing::HasSubstr("DataTest { SomeName: dgf, someInt: 1 }"));
    EXPECT_THAT(world.Log(), testing::HasSubstr("ObjectType: DataTest"));
}

TEST(DeveloperTools, TheTestYardLeavesOnlyOneLevelSwapperBehind) {
    TestWorld world;
    world.AddAsset("scenes/Elsewhere.yaml", "- template: levels/spawn_point");
    for (int visit = 0; visit < 2; ++visit) {
        Service<SceneLoader>().LoadNow("UnitTests").OrThrow();
        world.Step(3);
        // On the second visit the component kept from the first is still alive when the level
        // brings its own, so a count of 1 means one of the two went away within three steps.
        EXPECT_EQ(FindComponents<UnitTests>().size(), 1u) << "visit " << visit;
        Service<SceneLoader>().LoadNow("Elsewhere").OrThrow();
        world.Step(3);
        EXPECT_EQ(FindComponents<UnitTests>().size(), 1u) << "it outlives its level, for the swaps";
        EXPECT_TRUE(FindComponents<ShaderChanger>().empty()) << "the wall's tools stay in the yard";
    }
}

// Every swap used to start another on the loading scene too, and those under way went on after the last one.
TEST(DeveloperTools, TheLevelSwapRunsAsOftenAsAskedAndEndsInTheYard) {
    TestWorld world;
    Service<SceneLoader>().LoadNow("UnitTests").OrThrow();
    world.Step(3);
    UnitTests& yard = world.The<UnitTests>();
    yard.MostSwaps = 3;
    std::vector<std::string> levels;
    Service<SceneLoader>().OnSceneLoaded.Add(&yard, [&](const std::string& name, LoadMode) {
        if (name != "LoadLevel") levels.push_back(name);
    });
    yard.StartLevelSwap();
    // The yard that started the swaps may give way to the one its last level brings, so ask whichever is there.
    const auto swapping = [] {
        return std::ranges::any_of(FindComponents<UnitTests>(),
                                   [](const UnitTests* each) { return each->isRunningLevelSwap; });
    };
    ASSERT_TRUE(world.StepUntil([&] { return !swapping() && levels.size() > 3; }, 60));
    // Three swaps and the return to UnitTests make four loads. The further eight seconds give a
    // leftover swap time to show up as a fifth.
    world.StepSeconds(8);
    ASSERT_EQ(levels.size(), 4u) << fmt::format("{}", fmt::join(levels, ", "));
    EXPECT_EQ(levels.back(), "UnitTests");
    EXPECT_EQ(World::Current().ActiveSceneName(), "UnitTests");
}

}  // namespace
}  // namespace cw
