/*
 * Builds panels from the ui templates and checks them from outside: by rays cast at the canvas, by
 * pixels read back from a render target, and by the values a slider reports. The world is stepped
 * before rays are cast or pixels read, since layout and tweens advance with it. Text layout and
 * the icon atlas are asked directly.
 */
#include "platform/ui/canvas.h"

#include "platform/render/camera.h"
#include "platform/ui/event_system.h"
#include "platform/ui/scroll_view.h"
#include "platform/ui/slider.h"
#include "platform/ui/text_layout.h"
#include "platform/ui/tween.h"
#include "support/test_world.h"

namespace cw {
namespace {

// One canvas unit is a millimetre in the world. The ray starts a metre in front of the canvas,
// straight before the point, so that there is no slant to allow for.
Ray Towards(Vec2 canvasPoint) {
    return {Vec3(canvasPoint * 0.001f, -1)};
}

TEST(Canvas, ScrollsAClippedListAndHitsOnlyWhatIsSeen) {
    TestWorld world;
    world.Load(R"(
- template: ui/panel
  children:
    - template: ui/scroll_view
      with: { size: [200, 100], spacing: 0 }
      overrides:
        Content:
          children: [{ template: ui/box, with: { size: [0, 60] }, copies: [{ name: A }, { name: B }, { name: C }] }]
)");
    world.Step(2);
    // The view spans y from 50 to -50. A fills 50 to -10 and B -10 to -70, so at -60 B is laid out
    // but lies outside the view.
    EXPECT_EQ(EventSystem::Raycast(Towards({0, 20})).object, &world["A"]);
    EXPECT_EQ(EventSystem::Raycast(Towards({0, -40})).object, &world["B"]);
    EXPECT_EQ(EventSystem::Raycast(Towards({0, -60})).object, &world["Panel"]) << "B is cut off there";
    EXPECT_FALSE(EventSystem::Raycast({{0, 0, 1}, -Axis::Forward}).object) << "from behind";

    world.The<ScrollView>().SnapTo(world["C"].Require<UIRect>());
    world.Step();
    // Three boxes of 60 in a view of 100 leave 180 - 100 = 80 to scroll, although C starts at 120.
    EXPECT_EQ(world["Content"].Require<UIRect>().At.y, 80) << "stops at the end of the list";
    EXPECT_EQ(EventSystem::Raycast(Towards({0, -40})).object, &world["C"]);
}

TEST(Canvas, DrawsPanelsIconsAndTextInOneCallAndFollowsChanges) {
    TestWorld world;
    world.Load(R"(
- { name: Eye, position: [0, 0, -1], components: { Camera: { Orthographic: true, OrthographicSize: 0.1, Background: Color } } }
- template: ui/panel
  with: { size: 200, color: "#0000ff", radius: 0 }
  children:
    - { template: ui/label, with: { literal: ■, size: 60, color: "#ff0000", at: [-50, 0] } }
    - { template: ui/icon, with: { icon: stop, size: 60, color: "#00ff00", at: [50, 0] } }
)");
    Graphics& graphics = Service<Graphics>();
    RenderTexture target(200, 200);
    const auto shoot = [&] {
        world.Step();
        world["Eye"].Require<Camera>().RenderTo(target);
        return graphics.Read(target);
    };
    // The first picture is thrown away, so the count covers a frame after everything has been
    // drawn once. The counter keeps running, hence the difference.
    shoot();
    const int callsBefore = graphics.Counts().drawCalls;
    const Image picture = shoot();
    EXPECT_EQ(graphics.Counts().drawCalls - callsBefore, 1);
    EXPECT_THAT(picture.At(50, 100).Rgb(), IsNear(Vec3(1, 0, 0), 0.02f));
    EXPECT_THAT(picture.At(150, 100).Rgb(), IsNear(Vec3(0, 1, 0), 0.02f));
    EXPECT_THAT(picture.At(100, 180).Rgb(), IsNear(Vec3(0, 0, 1), 0.02f));

    TweenAnchoredY(world["Icon"].Require<UIRect>(), 70, {.seconds = 0.1f});
    world.StepSeconds(0.2f);
    // The camera shows 0.2 m on 200 pixels, one to a canvas unit, with the centre at 100. An icon
    // at y 70 therefore covers row 170, which was bare panel before.
    EXPECT_THAT(shoot().At(150, 170).Rgb(), IsNear(Vec3(0, 1, 0), 0.02f));
}

TEST(Slider, FollowsADragAndTellsOnlyOfChanges) {
    TestWorld world;
    world.Load("- { template: ui/panel, children: [{ template: ui/slider, with: { size: [230, 40], max: 100 } }] }");
    world.Step();
    std::vector<float> told;
    Slider& slider = world.The<Slider>();
    slider.OnValueChanged.Add(&slider, [&](float value) { told.push_back(std::round(value)); });
    // The answer 25 fits a track from -100 to 100 inside the 230 wide slider: (-50 + 100) / 200.
    // The repeated -50 changes nothing, and 500 and 900 both end at 100, so two calls remain. At y
    // 300 the pointer is far off the slider, and the drag still counts.
    for (const float x : {-50, -50, 500, 900}) slider.OnPointer(PointerAction::Drag, {Towards({x, 300})});
    EXPECT_THAT(told, testing::ElementsAre(25, 100));
}

TEST(TextLayout, KeepsAnyTextInsideItsBox) {
    TestWorld world;
    const Vec2 box{150, 60};
    // Among these are a run of 400 letters with no place to break, eight lines for a box 60 high,
    // and bytes that are not valid UTF-8.
    for (const std::string& text :
         {std::string("Zwei Wörter, größer"), std::string("Benachrichtigungston"), std::string(400, 'W'),
          std::string("a\n\n\n\n\n\n\nb"), std::string("\xff\xe2\x82")}) {
        const auto glyphs = Service<TextLayout>().Arrange(text, {.size = 24}, box);
        EXPECT_FALSE(glyphs.empty());
        for (const PlacedGlyph& placed : glyphs) {
            const UIArea inside = UIArea::Around({}, box + 0.01f);
            EXPECT_TRUE(inside.Contains(placed.origin)) << text;
            EXPECT_TRUE(inside.Contains(placed.origin + Vec2(placed.glyph->advance, 0.7f) * placed.size)) << text;
        }
    }
}

TEST(Icons, AllCanBeDrawn) {
    TestWorld world;
    const DataNode icons = *world->Files().ReadData("icons/icons.yaml");
    for (const DataNode& icon : icons.Entries()) EXPECT_FALSE(Service<GlyphAtlas>().Icon(icon.Key()).box.IsEmpty());
}

}  // namespace
}  // namespace cw
