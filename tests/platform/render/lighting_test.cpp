#include "platform/render/camera.h"
#include "platform/render/light.h"
#include "platform/render/mesh_renderer.h"
#include "platform/render/scene_renderer.h"
#include "platform/render/stage.h"
#include "support/test_world.h"

namespace cw {
namespace {

/// A white floor seen from above, with a wall along z at x = 0.
class Lighting : public testing::Test {
protected:
    void Load(std::string_view lighting, std::string_view objects = "", int targetSize = 128) {
        world.Load(fmt::format(R"(
- components:
    LevelLighting: {{ BoundsMin: [-6, 0, -6], BoundsMax: [6, 3, 6], {} }}
- position: [0, 10, 0]
  rotation: [90, 0, 0]
  components:
    Camera: {{ Orthographic: true, OrthographicSize: 6, TargetSize: {} }}
- static: true
  components:
    MeshRenderer:
      Material: {{ shader: matte }}
      Mesh: [{{ quad: 12, rotation: [90, 0, 0] }}, {{ box: [0.3, 2, 12], position: [0, 1, 0] }}]
{})",
                               lighting, targetSize, objects));
    }

    Color FloorAt(float x, float z = 0) {
        Camera& camera = world.The<Camera>();
        camera.Render();
        return Service<Graphics>().ReadTexel(*camera.Target, Vec2(camera.WorldToViewport({x, 0, z})) * 128.0f);
    }

    TestWorld world;
};

TEST_F(Lighting, TheSunCastsShadowsOfStillAndMovingThings) {
    Load("SunHeading: 270, SunElevation: 45, SkyAmbient: [0, 0, 0]", R"(
- name: Crate
  position: [-4, 1, 3]
  components:
    MeshRenderer: { Mesh: { box: 0.5 } })");
    EXPECT_GT(FloorAt(-1).r, 0.5f);
    EXPECT_LT(FloorAt(1.5f).r, 0.1f);
    EXPECT_GT(FloorAt(2.6f).r, 0.5f);
    EXPECT_LT(FloorAt(-3, 3).r, 0.1f);

    world["Crate"].SetPosition({-4, 1, -3});
    EXPECT_GT(FloorAt(-3, 3).r, 0.5f);
    EXPECT_LT(FloorAt(-3, -3).r, 0.1f);
    EXPECT_LT(FloorAt(1.5f).r, 0.1f);
}

// The sun's view of what moves is drawn again only where something has come, gone or moved, which must shade as a
// view drawn afresh does, step after step: no shadow left behind, none cut short beside one that moves, none of
// what is hidden or out of the map, and nothing of the last level in the next. The movers are matte, since what a
// fresh bake reflects is where they stand by then.
TEST_F(Lighting, MovingShadowsShadeAsIfDrawnAfresh) {
    const auto load = [&] {
        Load("SunHeading: 250, SunElevation: 40, SkyAmbient: [0, 0, 0]", R"(
- name: Crate
  position: [-4, 1, 3]
  components:
    MeshRenderer: { Mesh: { box: 0.5 }, Material: { shader: matte } }
- name: Pole
  position: [-3.6, 1.5, 3.3]
  components:
    MeshRenderer: { Mesh: { box: [0.2, 3, 0.2] }, Material: { shader: matte } })",
             384);
    };
    const auto renderer = [&](const char* name) -> MeshRenderer& { return world[name].Require<MeshRenderer>(); };
    const std::function<void()> steps[] = {
        [] {},
        [&] {
            world["Crate"].SetPosition({-3.8f, 1, 3.1f});
        },
        [&] {
            world["Pole"].SetPosition({-2, 1.5f, -3});
        },
        [&] {
            world["Crate"].SetLocalRotation(Euler({0, 30, 20}));
        },
        [&] { renderer("Crate").SetEnabled(false); },
        [&] {
            world["Pole"].SetPosition({400, 1.5f, 0});
        },
        [&] {
            renderer("Crate").SetEnabled(true), world["Crate"].SetPosition({-2.5f, 0.5f, -2.5f});
        },
        [&] {
            world["Pole"].SetPosition({-2.8f, 1.5f, -2});
        },
    };
    const auto shot = [&] {
        Camera& camera = world.The<Camera>();
        camera.Render();
        return Service<Graphics>().Read(*camera.Target);
    };

    load();
    std::vector<Image> stepped;
    for (const auto& step : steps) {
        step();
        stepped.push_back(shot());
    }
    ASSERT_FALSE(stepped[0] == stepped[1]);

    load();
    for (size_t i = 0; i < std::size(steps); ++i) {
        steps[i]();
        Service<Stage>().lightingStale = true;
        EXPECT_TRUE(shot() == stepped[i]) << "step " << i;
    }
}

TEST_F(Lighting, CornersAreDarkerThanOpenGround) {
    Load("SunIntensity: 0, SkyAmbient: [0.7, 0.7, 0.7]");
    EXPECT_NEAR(FloorAt(4).r, 0.7f, 0.03f);
    EXPECT_LT(FloorAt(0.3f).r, 0.55f);
}

TEST_F(Lighting, ABakedLampStopsAtAWallAndAMovingOneFollowsItsIntensity) {
    Load("SunIntensity: 0, SkyAmbient: [0, 0, 0]", R"(
- position: [1, 1, 0]
  static: true
  components:
    Light: { Color: "#ff0000" }
- name: Torch
  position: [-4, 1, 0]
  components:
    Light: { Color: "#00ff00", Range: 3 })");
    EXPECT_GT(FloorAt(1).r, 0.6f);
    EXPECT_LT(FloorAt(-0.6f).r, 0.05f);
    EXPECT_GT(FloorAt(-4).g, 0.5f);
    world["Torch"].Require<Light>().Intensity = 0;
    EXPECT_EQ(FloorAt(-4).g, 0);
}

// The nearer lamp (the view's first) cannot reach the box, which is lit by the farther one's cone alone.
TEST_F(Lighting, ADrawIsLitByEveryMovingLampThatReachesItAndNoOther) {
    Load("SunIntensity: 0, SkyAmbient: [0, 0, 0]", R"(
- position: [-4, 1, 0]
  components:
    Light: { Color: "#ff0000", Range: 5 }
- position: [4, 1.5, 0]
  rotation: [90, 0, 0]
  components:
    Light: { Color: "#00ff00", Range: 1.5, SpotAngle: 60 }
- position: [4, 0.25, 0]
  components:
    MeshRenderer: { Mesh: { box: 0.5 }, Material: { shader: matte } })");
    const Color box = FloorAt(4);
    EXPECT_GT(box.g, 0.15f);
    EXPECT_EQ(box.r, 0);
    EXPECT_GT(FloorAt(-4).r, 0.3f);
    EXPECT_EQ(FloorAt(-4).g, 0);
}

// Drawn in parts by the lamps that reach each, a view looks as one whose every lit draw runs the code of every lamp
// that reaches any of it: the lamps add nothing beyond their reach, to the matte floor, the shiny ball's highlights or
// what is blended over them.
TEST_F(Lighting, ADrawInPartsByTheLampsThatReachThemLooksAsOneDrawnWhole) {
    Load("SunIntensity: 0, SkyAmbient: [0.1, 0.1, 0.1]", R"(
- position: [-3, 0.5, -3]
  components:
    Light: { Color: "#30ff60", Range: 2 }
- position: [3, 2.5, 2]
  rotation: [90, 0, 0]
  components:
    Light: { Color: "#ff4020", Range: 3, SpotAngle: 60 }
- position: [-3, 0.4, -1.6]
  components:
    MeshRenderer: { Mesh: { sphere: 0.4, sides: 16 }, Material: { shader: standard, _Smoothness: 0.8 } }
- position: [2, 0.3, 2]
  components:
    MeshRenderer: { Mesh: { quad: 3, rotation: [90, 0, 0] }, Material: { shader: transparent, _Color: "#4080ff80" } }
- position: [-2.5, 0.05, -2.5]
  rotation: [90, 0, 0]
  components:
    MeshRenderer: { Mesh: { quad: 2.5 }, Material: { shader: standard, _Color: "#c0c0c0" } })",
         1024);
    Camera& camera = world.The<Camera>();
    SceneRenderer& renderer = Service<SceneRenderer>();
    const auto view = [&](bool inParts) {
        renderer.SplitByLamps = inParts;
        camera.Render();
        return std::pair(Service<Graphics>().Read(*camera.Target), renderer.LastViewCounts().drawCalls);
    };
    const auto [whole, drawsWhole] = view(false);
    const auto [inParts, drawsInParts] = view(true);
    EXPECT_TRUE(inParts == whole);
    EXPECT_GT(drawsInParts, drawsWhole);
    EXPECT_GT(Service<Graphics>().ReadTexel(*camera.Target, Vec2(camera.WorldToViewport({-3, 0, -3})) * 1024.0f).g,
              0.3f);
}

// Every program that a lamp can call for is made while the level is prepared: walking up to its lamps, with the
// view meeting one, two and then three of them, compiles nothing in the middle of play. Nothing is reflected, so
// that drawing the reflections made none of them by the way.
TEST_F(Lighting, NoProgramIsMadeOnceTheLevelIsReady) {
    for (const char* sun : {"SunIntensity: 0, Scenery: Teleport", "SunHeading: 200, Scenery: Teleport"}) {
        Load(sun, R"(
- position: [-4, 1, -4]
  components:
    Light: { Color: "#ff0000", Range: 2 }
- position: [4, 1, -4]
  components:
    Light: { Color: "#00ff00", Range: 2 }
- position: [0, 1, 4]
  components:
    Light: { Color: "#0000ff", Range: 2 }
- position: [-4, 0.5, -3]
  components:
    MeshRenderer: { Mesh: { box: 0.5 }, Material: { shader: standard, _Smoothness: 0.7 } }
- position: [0, 0.5, 3]
  components:
    MeshRenderer: { Mesh: { sphere: 0.5 }, Material: { shader: transparent, _Color: "#80808080" } })");
        Camera& camera = world.The<Camera>();
        camera.OrthographicSize = 3;
        camera.Owner().SetPosition({100, 10, 0});
        camera.Render();
        const int64_t ready = Shader::ProgramsMade();
        for (const Vec3& position : {Vec3(-4, 10, -4), Vec3(0, 10, -4), Vec3(0, 10, 0), Vec3(0, 10, 3)}) {
            camera.Owner().SetPosition(position);
            camera.Render();
        }
        EXPECT_EQ(Shader::ProgramsMade(), ready) << sun;
    }
}

TEST(LampReach, FallsWithinItsRangeAndCone) {
    const auto around = [](Vec3 center) { return Bounds{center - 0.5f, center + 0.5f}; };
    const LampReach bulb{.position = {0, 0, 0}, .range = 4};
    const LampReach spot{.position = {0, 0, 0}, .forward = {0, 0, 1}, .range = 4, .halfAngle = glm::radians(30.0f)};
    const struct {
        const LampReach& lamp;
        Bounds box;
        bool reached;
    } cases[] = {
        {bulb, around({0, 3, 0}), true},        // within range
        {bulb, around({0, 4.4f, 0}), true},     // only its edge within range
        {bulb, around({0, 4.6f, 0}), false},    // beyond range
        {bulb, {}, true},                       // a box that may be anywhere
        {spot, around({0, 0, 3}), true},        // on the axis
        {spot, around({0, 0, -3}), false},      // behind
        {spot, around({3, 0, 1.7f}), false},    // 60 degrees off the axis
        {spot, around({1.8f, 0, 2.6f}), true},  // beyond the cone's edge but for its corner
        {spot, around({0, 0, 0}), true},        // round the lamp itself
        {spot, around({0, 0, 4.6f}), false},    // on the axis, beyond range
    };
    for (const auto& [lamp, box, reached] : cases) {
        EXPECT_EQ(lamp.MayReach(box), reached) << box.Center().x << ", " << box.Center().y << ", " << box.Center().z;
    }
}

// A view without a sun leaves its code out, and looks exactly as with a sun of no strength.
TEST_F(Lighting, AViewWithoutASunLooksAsOneWithASunOfNoStrength) {
    const auto picture = [&](float sun) {
        Load(fmt::format("SunIntensity: {}, SunHeading: 270", sun), R"(
- position: [1, 1.5, 0]
  components:
    MeshRenderer: { Mesh: { sphere: 1.5, sides: 24 }, Material: { shader: standard, _Smoothness: 0.7 } })");
        Camera& camera = world.The<Camera>();
        camera.Render();
        return Service<Graphics>().Read(*camera.Target);
    };
    EXPECT_TRUE(picture(0) == picture(1e-30f));
}

TEST_F(Lighting, AMirrorShowsWhatIsAboveItTheRightWayRound) {
    Load("SunIntensity: 0, SkyAmbient: [0, 0, 0], ProbePosition: [3, 1, 0]", R"(
- position: [3, 0.5, 0]
  components:
    MeshRenderer: { Mesh: { sphere: 2.5 }, Material: chrome }
- components:
    MeshRenderer:
      Material: unlit
      Mesh:
        - { box: [60, 1, 30], position: [0, 20, 15], color: "#ff0000" }
        - { box: [60, 1, 30], position: [0, 20, -15], color: "#00ff00" })");
    EXPECT_GT(FloorAt(3, 0.6f).r, FloorAt(3, 0.6f).g + 0.4f);
    EXPECT_GT(FloorAt(3, -0.6f).g, FloorAt(3, -0.6f).r + 0.4f);
}

// A view is flushed to the software renderer's threads while it is drawn, between draws that sample the moving
// shadows drawn just before it and the level's own batches, and the slab that covers most of it is drawn before the
// nearer things over it; the sun's sheet is handed over as soon as it is drawn. The picture must be the one that a
// single flush, in the order sorted, gives, and show what a pass drew into a texture just before it.
TEST_F(Lighting, AViewFlushedWhileItIsDrawnLooksAsOneFlushedWhenDone) {
    Load("SunHeading: 250, SunElevation: 40", R"(
- name: Crate
  position: [-4, 1, 3]
  components:
    MeshRenderer: { Mesh: { box: 0.5 }, Material: { shader: standard, _Smoothness: 0.6 } }
- position: [2, 1.5, -2]
  components:
    MeshRenderer: { Mesh: { sphere: 1.5, sides: 24 }, Material: { shader: standard, _Color: "#c08060" } }
- position: [-2, 1, -3]
  components:
    MeshRenderer: { Mesh: { sphere: 1, sides: 16 }, Material: { shader: matte } }
- position: [3, 2, 3]
  components:
    MeshRenderer: { Mesh: { sphere: 1, sides: 16 }, Material: { shader: transparent, _Color: "#4080ff80" } }
- name: Screen
  position: [-4, 2.5, -4]
  components:
    MeshRenderer: { Mesh: { quad: 2, rotation: [90, 0, 0] }, Material: { shader: unlit } }
- position: [0, 0.2, 0]
  components:
    MeshRenderer: { Mesh: { box: [9, 0.2, 9] }, Material: { shader: standard, _Color: "#a0a0b0" } })",
         256);
    world.AddAsset("shaders/Hidden/Fill.glsl", R"(#include "lib/blit.glsl"
uniform vec4 _Color;
#pass
#ifdef FRAGMENT
void main() { fragColor = _Color; }
#endif
)");
    const Asset<Material> fill = Material::WithShader("Hidden/Fill");
    const auto picture = std::make_shared<RenderTexture>(4, 4);
    world["Screen"].Require<MeshRenderer>().OwnMaterial().SetTexture("_MainTex", picture);
    Graphics& graphics = Service<Graphics>();
    Camera& camera = world.The<Camera>();
    const Color shown{0.2f, 0.6f, 0.4f, 1};
    const auto view = [&](bool flushWhileDrawing) {
        Service<SceneRenderer>().FlushWhileDrawing = flushWhileDrawing;
        // The crate moves in each, so that its shadow is drawn again just before the view, and the screen's
        // picture is drawn anew.
        world["Crate"].SetPosition({-3, 1, 3});
        fill->SetColor("_Color", Color{0.8f, 0.1f, 0.1f, 1});
        graphics.Blit(nullptr, *picture, *fill);
        camera.Render();
        world["Crate"].SetPosition({-4, 1, 3});
        fill->SetColor("_Color", shown);
        graphics.Blit(nullptr, *picture, *fill);
        camera.Render();
        return graphics.Read(*camera.Target);
    };
    const Image flushedOnce = view(false);
    const Image flushedWhileDrawn = view(true);
    EXPECT_TRUE(flushedWhileDrawn == flushedOnce);
    EXPECT_TRUE(view(false) == flushedOnce);
    const IVec2 screen = Vec2(camera.WorldToViewport({-4, 2.5f, -4})) * 256.0f;
    EXPECT_EQ(flushedWhileDrawn.At(screen.x, screen.y), shown);
}

// A material that leaves out grime, glow, a texture and relief is drawn by a program without their code, which must
// look exactly as the full one does with the same things present at no strength.
TEST_F(Lighting, AMaterialThatLeavesThingsOutLooksAsTheFullProgramDrawsIt) {
    for (const char* shader : {"standard", "matte", "transparent"}) {
        Load("SunHeading: 200", fmt::format(R"(
- name: Ball
  position: [1, 1.5, 0]
  components:
    MeshRenderer: {{ Mesh: {{ sphere: 1.5, sides: 24 }}, Material: {{ shader: {}, _Color: "#c08060", _Smoothness: 0.7 }} }}
)",
                                            shader));
        Material& material = world["Ball"].Get<MeshRenderer>()->OwnMaterial();
        ASSERT_EQ(material.LeftOut(), LeftOut::Grime | LeftOut::Emission | LeftOut::MainTexture | LeftOut::Relief);
        Camera& camera = world.The<Camera>();
        camera.Render();
        const Image lean = Service<Graphics>().Read(*camera.Target);

        material.SetTexture("_MainTex", std::make_shared<Texture>(Image(1, 1, Color::White)));
        material.SetTexture("_BumpMap", std::make_shared<Texture>(Image(1, 1, Texture::Flat)));
        material.SetFloat("_Grime", 1e-30f);
        material.SetColor("_EmissionColor", Color::White);
        material.SetFloat("_Emission", 1e-30f);
        ASSERT_EQ(material.LeftOut(), 0u);
        camera.Render();
        EXPECT_TRUE(Service<Graphics>().Read(*camera.Target) == lean) << shader;
    }
}

}  // namespace
}  // namespace cw
