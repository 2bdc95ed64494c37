/*
 * Checks that a camera which is itself switched off still draws for a screen that shows its
 * picture, but only in frames where the head can see that screen. Each test plays frames through
 * Frame(), which steps the world, draws the head's view and reads the texel in its middle. The
 * tests then judge that colour together with boothRenders, which counts the booth's drawings.
 */
#include "platform/headset/flat_view.h"
#include "platform/render/camera.h"
#include "support/test_world.h"

namespace cw {
namespace {

/// The head looks along z at a screen that shows what a camera in a booth sees: the colour of its background.
class Viewfinders : public testing::Test {
protected:
    Viewfinders() {
        world.Load(R"(
- { name: Eye, tag: MainCamera, components: { Camera: {} } }
- name: Booth
  position: [5, 0, 0]
  components: { Camera: { Enabled: false, TargetSize: 16, Background: Color, BackgroundColor: "#ff0000" } }
- template: ui/panel
  position: [0, 0, 2]
  with: { size: 400, color: "#000000", radius: 0 }
  children: [{ name: Screen, template: ui/box, with: { size: 400, color: "#ffffff", radius: 0 }, components: { Viewfinder: { Camera: /Booth } } }]
)");
        Booth().OnRendered.Add(&Booth(), [this] { ++boothRenders; });
    }

    Camera& Booth() { return world["Booth"].Require<Camera>(); }
    void Face(float degrees) { world["Eye"].SetLocalRotation(Euler({0, degrees, 0})); }

    /// Plays a frame as the game does, and gives the colour in the middle of the head's view.
    Vec4 Frame() {
        world.Step();
        DrawFlatView(view);
        return Service<Graphics>().ReadTexel(view, Vec2(view.Size()) * 0.5f).Rgba();
    }

    TestWorld world;
    RenderTexture view{64, 36};
    int boothRenders = 0;
};

const Vec4 Red{1, 0, 0, 1}, Green{0, 1, 0, 1};

TEST_F(Viewfinders, DrawOnlyWhileTheirScreenIsInSightAndShowItFreshWhenTurnedTo) {
    EXPECT_THAT(Frame(), IsNear(Red, 0.02f));
    EXPECT_THAT(Frame(), IsNear(Red, 0.02f));
    // One drawing per visible frame, although the booth's camera is loaded with Enabled: false.
    EXPECT_EQ(boothRenders, 2);

    Face(180);
    for (int frame = 0; frame < 3; ++frame) Frame();
    EXPECT_EQ(boothRenders, 2) << "the screen is behind the head";

    // The colour changes while the screen is out of sight, so a picture left over from before
    // would still be red when the head turns back.
    Booth().BackgroundColor = Color{0, 1, 0, 1};
    Face(0);
    EXPECT_THAT(Frame(), IsNear(Green, 0.02f)) << "in the very frame in which it comes into sight";
    EXPECT_EQ(boothRenders, 3);
}

TEST_F(Viewfinders, LeaveTheCameraAloneWhenTheScreenGoesAndKeepItDrawingWhileItIsEnabled) {
    Frame();
    world["Screen"].SetActive(false);
    for (int frame = 0; frame < 3; ++frame) Frame();
    EXPECT_EQ(boothRenders, 1) << "a screen that is not shown";

    world["Screen"].SetActive(true);
    Face(180);
    // The head still looks away, so the three new drawings can only come from the camera being
    // enabled: 1 + 3 = 4.
    Booth().SetEnabled(true);
    for (int frame = 0; frame < 3; ++frame) Frame();
    EXPECT_EQ(boothRenders, 4) << "an enabled camera draws every frame, seen or not";
}

}  // namespace
}  // namespace cw
