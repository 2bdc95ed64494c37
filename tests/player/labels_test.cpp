// The phone's and the help's labels as a player reads them: in every language, and however the hands are turned.

#include "platform/headset/headset.h"
#include "platform/headset/scripted_device.h"
#include "platform/locale/localization.h"
#include "platform/ui/layout.h"
#include "platform/ui/text.h"
#include "player/menus/menu_switches.h"
#include "player/menus/ui_menu.h"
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

/// The rig at the spawn point, with its phone and its help made.
class Labels : public testing::Test {
protected:
    Labels() {
        world.Load("- template: levels/spawn_point");
        world.Step(5);
    }

    TestWorld world;
};

TEST_F(Labels, NoneShrinksBelowAReadableSizeInAnyLanguage) {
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

// A tile on the home page and the title of the page that it opens are one word, so that the player knows where they
// are.
TEST_F(Labels, EveryHomeTileIsCalledWhatItsPageIsCalled) {
    Object& phone = world["Phone"];
    std::map<std::string, std::string> titles;
    std::vector<std::pair<std::string, std::string>> tiles;
    const std::function<void(Object&)> visit = [&](Object& object) {
        if (const UIMenuItem* page = object.Get<UIMenuItem>()) {
            const Object* title = object.Find("Title");
            if (title && !title->Require<UIText>().Term().empty()) titles[page->Name] = title->Require<UIText>().Term();
        }
        if (const UIEventMenuSwitch* tile = object.Get<UIEventMenuSwitch>()) {
            for (const Object* child : object.Children()) {
                if (const UIText* label = child->Get<UIText>()) tiles.emplace_back(tile->MenuName, label->Term());
            }
        }
        for (Object* child : object.Children()) visit(*child);
    };
    visit(phone);
    ASSERT_GT(tiles.size(), 5);
    for (const auto& [page, label] : tiles) {
        if (titles.contains(page)) {
            EXPECT_EQ(titles[page], label) << "the tile that opens " << page;
        }
    }
}

// The pictures page's buttons sit beside the phone's back arrow, and none of them may read as going back.
TEST_F(Labels, ThePicturesPageSaysNothingThatReadsAsGoingBack) {
    Object* actions = nullptr;
    for (UIMenuItem* page : world["Phone"].GetAllInChildren<UIMenuItem>(Inactive::Include)) {
        if (page->Name == "References") actions = page->Owner().Find("Actions");
    }
    ASSERT_TRUE(actions);
    Localization& texts = Service<Localization>();
    for (const auto& [code, name] :
         {std::pair{"en", "English"}, {"es", "Spanish"}, {"fr", "French"}, {"de", "German"}}) {
        texts.SetLanguage(name, code);
        const std::string back(texts.Translate("Back"));
        for (const UIText* label : actions->GetAllInChildren<UIText>(Inactive::Include)) {
            EXPECT_NE(label->GetText(), back) << code;
        }
    }
}

/// Puts every rectangle below `object` where its anchor says, as the canvas does for what is shown.
void PlaceAll(Object& object) {
    if (UIRect* rect = object.Get<UIRect>(); rect && object.Parent()) rect->Place(UIRect::SizeOf(object.Parent()));
    if (UILayout* layout = object.Get<UILayout>()) layout->Arrange();
    for (Object* child : object.Children()) PlaceAll(*child);
}

/// The height of a point of `object`'s rectangle, measured from its centre, on `page`.
float HeightOn(const Object& page, const Object& object, float y) {
    return page.InverseTransformPoint(object.TransformPoint(Vec3(0, y, 0))).y;
}

TEST_F(Labels, NoneRunsIntoWhatComesBelowItInAnyLanguage) {
    Object& phone = world["Phone"];
    PlaceAll(phone);
    // A text, and below it on its page another text or a control that it must leave room for.
    struct Neighbours {
        Object *page, *text, *below;
    };
    std::vector<Neighbours> all;
    phone.FindInTree(
        [&](Object& object) {
            if (object.Name() == "Headline")
                all.push_back({object.Parent(), &object, object.Parent()->Find("Message")});
            return false;
        },
        Inactive::Include);
    Object& stencils = *phone.FindInTree(
        [](Object& object) { return object.Name() == "Stencils" && object.Find("Hint"); }, Inactive::Include);
    all.push_back({&stencils, stencils.Find("Hint"), stencils.Find("Actions")});
    ASSERT_GT(all.size(), 10u);

    std::string crowded;
    for (const auto& [code, name] :
         {std::pair{"en", "English"}, {"es", "Spanish"}, {"fr", "French"}, {"de", "German"}}) {
        Service<Localization>().SetLanguage(name, code);
        for (const auto& [page, text, below] : all) {
            ASSERT_TRUE(below) << PathOf(*text, phone);
            const float bottom = HeightOn(*page, *text, text->Get<UIText>()->InkArea().min.y);
            const UIText* lines = below->Get<UIText>();
            const float top = lines && !lines->GetText().empty() ? HeightOn(*page, *below, lines->InkArea().max.y)
                                                                 : HeightOn(*page, *below, UIRect::SizeOf(below).y / 2);
            // Half a line of the phone's body text, with the letters' soft edges.
            if (bottom - top < 12) {
                crowded += fmt::format("\n  {} {}: \"{}\" {:.1f} above {}", code, PathOf(*text, phone),
                                       text->Get<UIText>()->Term(), bottom - top, below->Name());
            }
        }
    }
    EXPECT_EQ(crowded, "") << "texts that leave no room before what lies below them";
}

// While the stencils load, or when there are none, nothing can be stamped: the panel that says so hides the buttons.
TEST_F(Labels, TheStencilsPanelsCoverTheButtons) {
    Object& phone = world["Phone"];
    PlaceAll(phone);
    Object& page = *phone.FindInTree([](Object& object) { return object.Name() == "Stencils" && object.Find("Hint"); },
                                     Inactive::Include);
    const Object& actions = *page.Find("Actions");
    const float bottom = HeightOn(page, actions, -UIRect::SizeOf(&actions).y / 2);
    for (const char* name : {"Loading", "Empty"}) {
        const Object& panel = *page.Find(name);
        EXPECT_LE(HeightOn(page, panel, -UIRect::SizeOf(&panel).y / 2), bottom) << name;
    }
}

TEST_F(Labels, TheHelpsCaptionsFaceThePlayerHoweverTheControllersTurn) {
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
