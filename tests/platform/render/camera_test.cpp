/*
 * Draws small scenes through a camera into a 64 by 64 target and reads single texels back to see
 * what appeared where. The background is blue and most objects are plain red, so a texel tells at
 * once whether something covers it. A change to the scene shows only once the world has stepped or
 * the camera has been told to render, so the tests do one or the other before they look.
 */
#include "platform/render/camera.h"

#include "platform/render/jointed_mesh.h"
#include "platform/render/line_renderer.h"
#include "platform/render/particle_system.h"
#include "platform/render/scene_renderer.h"
#include "platform/render/screen_fade.h"
#include "support/test_world.h"

namespace cw {
namespace {

constexpr Color Red{1, 0, 0, 1};
constexpr Color Blue{0, 0, 1, 1};

/// A scene with a camera at the origin that sees 90 degrees each way.
class Cameras : public testing::Test {
protected:
    // The objects are appended to the camera's own list, so their text must begin its entries at
    // the same indentation. The step draws a first frame, without which there would be nothing to
    // read.
    void Load(const std::string& objects) {
        world.Load(R"(
- name: Eye
  tag: MainCamera
  components:
    Camera: { FieldOfView: 90, TargetSize: 64, BackgroundColor: "#0000ff" }
    ScreenFade:
)" + objects);
        world.Step();
    }

    Camera& Eye() { return *Camera::Main(); }
    // Viewport coordinates run from 0 to 1 from the bottom left. The factor must match TargetSize
    // above: 0.75 becomes texel 48.
    Color Seen(Vec2 viewport) { return Service<Graphics>().ReadTexel(*Eye().Target, viewport * 64.0f); }
    Color SeenAt(Vec3 point) { return Seen(Eye().WorldToViewport(point)); }

    TestWorld world;
};

// At depth 2 a view of 90 degrees reaches 2 to each side of its axis, so the centre at (1, 1)
// appears at 0.5 + 0.5 * 1 / 2 = 0.75 both across and up.
const std::string RedSquare = R"(
- name: Square
  position: [1, 1, 2]
  components:
    MeshRenderer: { Mesh: { quad: 0.5 }, Material: unlit, Tint: "#ff0000" })";

TEST_F(Cameras, ShowThingsWhereTheyAreFromTheFrontAndOnTheirLayers) {
    Load(RedSquare);
    EXPECT_THAT(Eye().WorldToViewport({1, 1, 2}), IsNear(Vec3(0.75f, 0.75f, 2), 1e-4f));
    // The point is sqrt(1 + 1 + 4) from the eye, so this also holds the ray's direction to unit
    // length.
    EXPECT_THAT(Eye().ViewportRay({0.75f, 0.75f}).At(std::sqrt(6.0f)), IsNear(Vec3(1, 1, 2), 1e-4f));
    EXPECT_EQ(Seen({0.75f, 0.75f}), Red);
    EXPECT_EQ(Seen({0.25f, 0.75f}), Blue);
    EXPECT_EQ(Seen({0.75f, 0.25f}), Blue);

    const auto seenAfter = [&](auto change) { return change(), world.Step(), Seen({0.75f, 0.75f}); };
    // A negative scale mirrors the square but must not make it count as seen from behind, whereas
    // the half turn below does hide it.
    EXPECT_EQ(seenAfter([&] { world["Square"].SetLocalScale({-1, 1, 1}); }), Red);
    EXPECT_EQ(seenAfter([&] { world["Square"].Rotate({0, 180, 0}); }), Blue);
    EXPECT_EQ(seenAfter([&] { world["Square"].Rotate({0, 180, 0}); }), Red);
    EXPECT_EQ(seenAfter([&] { Eye().CullingMask = LayerMask::Named("UI"); }), Blue);
}

TEST_F(Cameras, DrawAnEyeThroughALopsidedFieldOfView) {
    Load(RedSquare);
    for (const int samples : {1, 4}) {
        Service<Graphics>().SetAntiAliasing(samples);
        // Wipes the picture of the round before, which would otherwise pass for this one.
        Service<Graphics>().Clear(*Eye().Target);
        // From x = 0.5 the square is 0.5 to the right at depth 2, a slope of 0.25 on a range from
        // 0 to 1. It therefore appears at 0.25 across, and still at 0.75 up.
        Eye().RenderEye({{0.5f, 0, 0}}, {.left = 0, .right = 1, .down = -1, .up = 1}, *Eye().Target);
        EXPECT_EQ(Seen({0.25f, 0.75f}), Red) << samples;
        EXPECT_EQ(Seen({0.75f, 0.75f}), Blue) << samples;
    }
}

TEST_F(Cameras, RenderOnDemandWithAReplacementShaderAndSaySo) {
    Load(RedSquare);
    Camera& camera = Eye();
    int renders = 0;
    camera.OnRendered.Add(&camera, [&] { ++renders; });
    // A disabled camera is skipped by the step but still obeys an explicit Render.
    camera.SetEnabled(false);
    world.Step();
    EXPECT_EQ(renders, 0);

    camera.ReplacementShader = *LoadAsset<Shader>("additive");
    camera.Render();
    EXPECT_EQ(renders, 1);
    // Red added to the blue background gives magenta; the square's own unlit material would give
    // red.
    EXPECT_EQ(Service<Graphics>().ReadTexel(*camera.Target, {48, 48}), (Color{1, 0, 1, 1}));
}

TEST_F(Cameras, LayTransparentThingsFromFarToNear) {
    Load(R"(
- components:
    MeshRenderer: { Mesh: { quad: 1 }, Material: unlit_transparent }
  copies:
    - { position: [0, 0, 1], components: { MeshRenderer: { Tint: "#ff000080" } } }
    - { position: [0, 0, 2], components: { MeshRenderer: { Tint: "#00ff00ff" } } })");
    // The nearer, half transparent red is listed first but must be laid last, over the opaque
    // green, to leave half of each.
    EXPECT_THAT(Seen(Vec2(0.5f)).Rgba(), IsNear(Vec4(0.5f, 0.5f, 0, 1), 0.02f));
}

TEST_F(Cameras, DrawStaticObjectsMergedCulledAndUpToDate) {
    Load(R"(
- name: Row
  static: true
  children:
    - position: [-40, 0, 2]
      scale: [-1, 1, 1]
      repeat: { count: 81, offset: [1, 0, 0] }
      components:
        MeshRenderer: { Mesh: { quad: 0.5, cells: 8 }, Material: unlit, Tint: "#ff0000" })");
    EXPECT_EQ(Service<SceneRenderer>().LastViewCounts().drawCalls, 1);
    // Each square has 8 * 8 * 2 = 128 triangles. Only the five from x = -2 to 2 are in view, so
    // even one merged draw must leave out most of the row.
    EXPECT_LT(Service<SceneRenderer>().LastViewCounts().triangles, 81 * 128 / 4);
    for (const float x : {-1.9f, 0.0f, 1.9f}) EXPECT_EQ(SeenAt({x, 0, 2}), Red) << x;

    // Child 40 stands at x = -40 + 40 = 0 and child 41 at x = 1. The neighbour at -1 must stay
    // red, as the colour is set on one child's own material.
    world["Row"].Children()[40]->Require<MeshRenderer>().OwnMaterial().SetColor("_Color", Color::Black);
    world["Row"].Children()[41]->Destroy();
    world.Step(2);
    EXPECT_EQ(SeenAt({-1, 0, 2}), Red);
    EXPECT_EQ(SeenAt({0, 0, 2}), Color::Black);
    EXPECT_EQ(SeenAt({1, 0, 2}), Blue);
}

TEST_F(Cameras, DrawAJointedMeshWhereverItsPiecesHaveMoved) {
    Load(R"(
- name: Figure
  position: [0, 0, 2]
  components:
    JointedMesh: { Material: unlit, Tint: "#ff0000" }
  children:
    - { name: Upper, position: [1, 1, 0], components: { MeshPiece: { Mesh: { quad: 0.5 } } } }
    - { name: Lower, position: [1, -1, 0], components: { MeshPiece: { Mesh: { box: 0.5 } } } })");
    const auto seen = [&] {
        world.Step();
        std::string corners;
        // The corners go top right, top left, bottom left, bottom right; a question mark stands
        // for a colour that is neither red nor background.
        for (const Vec2& corner : {Vec2(0.75f), Vec2(0.25f, 0.75f), Vec2(0.25f), Vec2(0.75f, 0.25f)})
            corners += Seen(corner) == Red ? 'R' : Seen(corner) == Blue ? '.' : '?';
        return corners;
    };
    EXPECT_EQ(seen(), "R..R");
    world["Upper"].SetLocalPosition({-1, 1, 0});
    EXPECT_EQ(seen(), ".R.R");
    world["Lower"].SetLocalPosition({-1, -1, 0});
    EXPECT_EQ(seen(), ".RR.");
    // Mirrored in x, which turns the triangles round so that they still face the eye.
    world["Figure"].Require<JointedMesh>().Mirrored = true;
    // The small shift in depth leaves the square over the same texel. Both pieces stand on the
    // left, so mirroring must show them on the right.
    world["Upper"].SetLocalPosition({-1, 1, 0.1f});
    EXPECT_EQ(seen(), "R..R");
}

TEST_F(Cameras, FadeOutStayDarkAndFadeIn) {
    Load("");
    world.The<ScreenFade>().FadeOut(0.5f);
    world.StepSeconds(0.25f);
    EXPECT_NEAR(Seen({}).b, 0.5f, 0.05f);
    // In all 0.75 seconds have passed, more than the fade takes, so this checks that the dark
    // holds.
    world.StepSeconds(0.5f);
    EXPECT_EQ(Seen({}), Color::Black);
    world.The<ScreenFade>().FadeIn(0.25f);
    world.StepSeconds(0.3f);
    EXPECT_EQ(Seen({}), Blue);
}

TEST_F(Cameras, ShowParticlesForTheirLifetime) {
    Load(R"(
- position: [0, 0, 2]
  components:
    ParticleSystem: { EmissionRate: 130, Lifetime: 0.5, StartSpeed: 0, StartSize: 1, StartColor: "#ff0000" })");
    world.StepSeconds(1);
    // Past the first lifetime as many die as are born: 130 a second for 0.5 seconds makes 65.
    EXPECT_NEAR(world.The<ParticleSystem>().ParticleCount(), 65, 3);
    EXPECT_GT(Seen(Vec2(0.5f)).r, 0.9f);
    world.The<ParticleSystem>().Stop();
    // Longer than a lifetime, so that the last particle born before the stop is gone too.
    world.StepSeconds(0.6f);
    EXPECT_EQ(Seen(Vec2(0.5f)), Blue);
}

TEST_F(Cameras, ShowATrailWhereItsObjectHasLatelyBeen) {
    Load(R"(
- name: Comet
  position: [-1.5, 0, 2]
  components:
    TrailRenderer: { Time: 0.25, StartWidth: 0.5, EndWidth: 0.5, StartColor: "#ff0000", EndColor: "#ff0000" })");
    for (int frame = 0; frame < 40; ++frame) {
        world["Comet"].Translate({0.075f, 0, 0});
        world.Step();
    }
    // The comet went from -1.5 to 40 * 0.075 - 1.5 = 1.5. It passed 0.8 lately and -0.5 too long
    // ago, and never came to 1.8.
    EXPECT_EQ(SeenAt({0.8f, 0, 2}), Red);
    EXPECT_EQ(SeenAt({-0.5f, 0, 2}), Blue);
    EXPECT_EQ(SeenAt({1.8f, 0, 2}), Blue);
}

}  // namespace
}  // namespace cw
