// The phone's and the help's labels as a player reads them: in every language, and however the hands are turned.

#include "platform/headset/headset.h"
#include "platform/headset/scripted_device.h"
#include "platform/locale/localization.h"
#include "platform/ui/layout.h"
#include "platform/ui/text.h"
#include "support/test_world.h"

namespace cw {
namespace {

/// A path that a reader of the failure can find in the templates.
std::string PathOf(const Object& object, const Object& root) {
    return &object == &root ? object.Name() : PathOf(*object.Parent(), root) + "/" + object.Name();
}

/// The smallest type, in metres to the em, that reads at the distance of each: the phone is held at arm's length, and
/// the help floats half a metre away. The type that they are made with is larger by a shrink step or two.
constexpr std::array<std::pair<const char*, float>, 2> ReadableSizes{{{"Phone", 0.0047f}, {"ControllerHelp", 0.0072f}}};

TEST(Labels, NoneShrinksBelowAReadableSizeInAnyLanguage) {
    TestWorld world;
    world.Load("- template: levels/spawn_point");
    world.Step(5);
    std::string tooSmall;
    for (const auto& [code, name] :
         {std::pair{"en", "English"}, {"es", "Spanish"}, {"fr", "French"}, {"de", "German"}}) {
        Service<Localization>().SetLanguage(name, code);
        for (const auto& [rootName, readable] : ReadableSizes) {
            Object& root = world[rootName];
            const std::function<void(Object&)> visit = [&](Object& object) {
                // The canvas lays out only what is shown, and a page is shown only when it is opened.
                if (UILayout* layout = object.Get<UILayout>()) layout->Arrange();
                for (const UIText* text : object.GetAll<UIText>()) {
                    const float metres = text->FittedSize() * object.WorldScale().x;
                    if (metres < readable) {
                        tooSmall += fmt::format("\n  {} {}: \"{}\" at {:.1f} mm, from {}", code, PathOf(object, root),
                                                Service<Localization>().Translate(text->Term()), metres * 1000,
                                                text->GetSize());
                    }
                }
                for (Object* child : object.Children()) visit(*child);
            };
            visit(root);
        }
    }
    EXPECT_EQ(tooSmall, "") << "labels that shrink to fit their boxes below a readable size";
}

TEST(Labels, TheHelpsCaptionsFaceThePlayerHoweverTheControllersTurn) {
    TestWorld world;
    world.Load("- template: levels/spawn_point");
    world.Step(5);
    auto& device = dynamic_cast<ScriptedDevice&>(Service<Headset>().Device());
    device.placed[Side::Left] = Pose{{-0.2f, 1.2f, 0.4f}, glm::angleAxis(glm::radians(90.0f), Axis::Forward)};
    device.placed[Side::Right] = Pose{{0.2f, 1.2f, 0.4f}, glm::angleAxis(glm::radians(120.0f), Axis::Up)};
    for (const bool down : {true, false}) {
        device.next.controllers[Side::Left].two = down;
        world.Step(2);
    }
    const Vec3 eye = world["CenterEyeAnchor"].Position();
    for (const char* figure : {"LeftFigure", "RightFigure"}) {
        const Object& captions = *world[figure].Find("Captions");
        ASSERT_TRUE(captions.IsActiveInHierarchy()) << figure;
        EXPECT_GT(glm::dot(captions.Forward(), glm::normalize(captions.Position() - eye)), 0.99f) << figure;
    }
}

}  // namespace
}  // namespace cw
