#include <fstream>

#include "platform/formats/image.h"
#include "support/journey.h"
#include "support/virtual_display.h"

namespace cw {
namespace {

// The test runtime's eyes, which look 64 mm apart along -z with fields wider to their own sides.
constexpr float HalfEyeDistance = 0.032f;
constexpr float Up = 0.80f, Down = -0.90f;
constexpr float LeftEyeLeft = -0.95f, LeftEyeRight = 0.75f;

/// Where a point of the runtime's space, ahead of an eye at `eye` that looks along -z, is in that eye's picture,
/// from its lower left.
Vec2 Projected(Vec3 point, Vec3 eye, float left, float right, IVec2 size) {
    const Vec3 offset = point - eye;
    const Vec2 tangent = Vec2(offset.x, offset.y) / -offset.z;
    const Vec2 low(std::tan(left), std::tan(Down)), high(std::tan(right), std::tan(Up));
    return (tangent - low) / (high - low) * Vec2(size);
}

/// The middle of what changed between two pictures.
std::optional<Vec2> MiddleOfChange(const Image& before, const Image& after) {
    Vec2 sum(0);
    int count = 0;
    for (int y = 0; y < after.height; ++y) {
        for (int x = 0; x < after.width; ++x) {
            const Vec4 change = glm::abs(after.At(x, y).Rgba() - before.At(x, y).Rgba());
            if (std::max({change.r, change.g, change.b}) < 0.2f) continue;
            sum += Vec2(x, y) + 0.5f;
            ++count;
        }
    }
    if (count == 0) return std::nullopt;
    return sum / static_cast<float>(count);
}

std::vector<std::string> LinesOf(const Path& file) {
    std::vector<std::string> lines;
    std::ifstream stream(file);
    for (std::string line; std::getline(stream, line);) lines.push_back(line);
    return lines;
}

std::vector<std::string> RuntimeEnvironment(const Journey& journey, const std::string& steps) {
    return {"XR_RUNTIME_JSON=" + (ProgramFolder() / "test-runtime/runtime.json").string(),
            "CHROMWALL_TEST_RUNTIME_SCRIPT=" + journey.Source(steps + ".steps").string(),
            // The loader unloads the runtime and the layer before the process ends, and what they keep by then has no
            // name by which a sanitized build's leak check could tell it from the game's own.
            "ASAN_OPTIONS=detect_leaks=0"};
}

/// The game in a window, and in the test runtime, which plays "STEPS.steps", with the validation layer watching
/// every call.
Process StartInHeadset(const Journey& journey, const VirtualDisplay& display, const std::string& script,
                       const std::string& steps, const std::string& user) {
    std::vector<std::string> environment = RuntimeEnvironment(journey, steps);
    environment.insert(environment.end(),
                       {display.Variable(), "XR_ENABLE_API_LAYERS=XR_APILAYER_LUNARG_core_validation"});
    return journey.Start(
        script,
        {.level = "Alleyway", .user = user, .headless = false, .arguments = {"--headset"}, .environment = environment});
}

TEST(journey, headset) {
    const Journey journey;
    const VirtualDisplay display(journey.Folder());
    Process game = StartInHeadset(journey, display, "watch", "play", "player");
    // The runtime's request to exit ends the game, and well.
    ASSERT_TRUE(Journey::Finish(game));
    // The layer announces itself, and then has nothing to say.
    EXPECT_THAT(game.Output(), testing::HasSubstr("Core Validation"));
    EXPECT_THAT(game.Output(), Not(testing::HasSubstr("[VALID_")));

    // What the hands felt while the right one sprayed, between the two pictures.
    std::vector<std::string> haptics = LinesOf(journey.Folder() / "haptics.txt");
    const auto from = std::ranges::find(haptics, "# bare"), to = std::ranges::find(haptics, "# painted");
    ASSERT_LT(from, to);
    haptics = {from, to};
    const auto felt = [&](const std::string& hand) {
        return std::ranges::any_of(haptics, [&](const std::string& line) {
            return line.starts_with(hand + " ") && line != hand + " stop" && std::stof(line.substr(hand.size())) > 0;
        });
    };
    EXPECT_TRUE(felt("right")) << "the spraying hand felt nothing";
    EXPECT_FALSE(felt("left")) << "the idle hand shook";

    // The level asks for medium foveation, in both eyes, with the clear middle straight ahead.
    const std::vector<std::string> foveation = LinesOf(journey.Folder() / "foveation.txt");
    EXPECT_GE(foveation.size(), 2u);
    EXPECT_THAT(foveation, testing::Each("2 0"));

    // The paint seen by each eye is where that eye must see it: up is up, each eye looks from its own side and
    // through its own field.
    const Vec3 paint{0, 1.8f, -2}, head{0, 1.65f, -1.6f};
    std::optional<float> seenLeftOf;
    for (const bool left : {true, false}) {
        const std::string side = left ? "left" : "right";
        const Image bare = *ReadImage(journey.Folder() / ("bare-" + side + ".png"));
        const Image painted = *ReadImage(journey.Folder() / ("painted-" + side + ".png"));
        const std::optional<Vec2> seen = MiddleOfChange(bare, painted);
        ASSERT_TRUE(seen) << "the " << side << " eye does not see the paint";
        const Vec3 eye = head + Vec3(left ? -HalfEyeDistance : HalfEyeDistance, 0, 0);
        const Vec2 expected = left ? Projected(paint, eye, LeftEyeLeft, LeftEyeRight, painted.Size())
                                   : Projected(paint, eye, -LeftEyeRight, -LeftEyeLeft, painted.Size());
        EXPECT_NEAR(seen->x, expected.x, 4) << side;
        EXPECT_NEAR(seen->y, expected.y, 4) << side;
        if (!left && seenLeftOf) {
            // Beyond what the fields alone move it, the nearer eye sees the spot further across.
            const float fieldsAlone = Projected(paint, head, LeftEyeLeft, LeftEyeRight, painted.Size()).x -
                                      Projected(paint, head, -LeftEyeRight, -LeftEyeLeft, painted.Size()).x;
            EXPECT_GT(*seenLeftOf - seen->x, fieldsAlone + 10);
        }
        seenLeftOf = seen->x;
    }

    // Without a window the renderer's context is EGL's, which the validation layer cannot read.
    Process offscreen = journey.Start("egl", {.level = "Alleyway",
                                              .user = "offscreen",
                                              .arguments = {"--headset"},
                                              .environment = RuntimeEnvironment(journey, "egl")});
    ASSERT_TRUE(Journey::Finish(offscreen));
    const Image eye = *ReadImage(journey.Folder() / "offscreen-right.png");
    EXPECT_GT(eye.At(eye.width / 2, eye.height / 2).Rgba().r, 0.2f) << "the wall is not seen";

    // A runtime that goes away takes the game with it, by the front door.
    Process lost = StartInHeadset(journey, display, "lost", "lost", "lost");
    ASSERT_TRUE(Journey::Finish(lost));
    EXPECT_THAT(lost.Output(), testing::HasSubstr("runtime is going away"));
    EXPECT_THAT(lost.Output(), Not(testing::HasSubstr("[VALID_")));
}

}  // namespace
}  // namespace cw
