// The phone's and the help's labels in every language, fitted to their boxes as a player would see them.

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

TEST(PhoneText, NoLabelShrinksBelowAReadableSizeInAnyLanguage) {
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

}  // namespace
}  // namespace cw
