/*
 * Covers the palette from its XML text to the names shown for it, and the favourite colours kept
 * in the preferences. Colour groups are parsed into collections, and the manager holds the loaded
 * ones in a static list that its current group and colour index into. A favourite slot writes
 * itself as one comma-separated string and takes a stored string back only if the whole of it is
 * valid.
 */
#include "paint/menus/fav_color_ui_element.h"
#include "platform/locale/localization.h"
#include "support/test_wall.h"

namespace cw {
namespace {

TEST(ColourGroups, AreReadWithDefaultsOrRefused) {
    const auto document = [](std::string_view colour) {
        return fmt::format("<PaintColorCollection><Colours>{}</Colours><Name>A &amp; B</Name></PaintColorCollection>",
                           colour);
    };
    PaintColorCollection group;
    // Spaces around a number are accepted, the absent G counts as 0, and channels are divided by
    // 255, so 51 gives 0.2. Alpha is not in the document: it is the argument of GetVec4.
    ASSERT_TRUE(group.LoadFromText(document("<Colours><R> 255 </R><B>51</B><Metallic>0.5</Metallic></Colours>")));
    EXPECT_EQ(group.Name, "A & B");
    EXPECT_EQ(group.Colours.at(0)->GetVec4(.35f), Vec4(1, 0, .2f, .35f));
    EXPECT_EQ(group.Colours.at(0)->Metallic, .5f);

    // In turn: no colour at all, a channel that is not a number, an unclosed element, a foreign
    // root and empty text.
    for (const std::string& broken : {document(""), document("<Colours><R>red</R></Colours>"), document("<Colours>"),
                                      std::string("<Other/>"), std::string()}) {
        EXPECT_FALSE(group.LoadFromText(broken)) << broken;
    }
}

TEST(Palette, KeepsOneCopyOfEachGroupAndItsIndicesInRange) {
    TestWall wall;
    PaintManager& manager = *PaintManager::Instance();
    const size_t groups = PaintManager::PaintColorGroups.size();
    manager.PrevPaintGroup();
    manager.PrevColor();
    // Loading again must not append the same groups a second time, as the list is static and
    // outlives a single load.
    manager.LoadPaintGroups();
    EXPECT_EQ(PaintManager::PaintColorGroups.size(), groups);
    EXPECT_EQ(manager.GetCurrentColorName(), "Gunmetal");
    // An index of -1 stands for the current group or colour.
    EXPECT_EQ(manager.GetColor(-1, -1), manager.GetCurrentColor());

    manager.LoadPaintGroups("RarizoZuzoz", false);
    EXPECT_EQ(manager.GetCurrentGroupName(), "Molten Panes");
    // With false an unknown name throws and leaves the one loaded group in place; with true it
    // adds the usual groups to that one, hence groups + 1.
    EXPECT_THROW(manager.LoadPaintGroups("Nobody", false), std::runtime_error);
    EXPECT_EQ(PaintManager::PaintColorGroups.size(), 1);
    manager.LoadPaintGroups("Nobody", true);
    EXPECT_EQ(PaintManager::PaintColorGroups.size(), groups + 1);
}

TEST(Palette, NamesEveryGroupColourAndCapInEveryLanguage) {
    TestWall wall;
    const PaintManager& manager = *PaintManager::Instance();
    std::vector<std::string> names;
    for (const Asset<PaintGroupDocument>& document : manager.PaintGroups) {
        PaintColorCollection group;
        ASSERT_TRUE(group.LoadFromText(document->text)) << document->name;
        names.push_back(group.Name);
        for (const std::shared_ptr<PaintColour>& colour : group.Colours) names.push_back(colour->Name);
    }
    for (const Ref<PaintCapSettings>& cap : manager.Caps) names.insert(names.end(), {cap->Name, cap->Description});
    // Only names without a translation remain, so a failure prints exactly the missing ones.
    std::erase_if(names, [](const std::string& name) { return Service<Localization>().Knows(name); });
    EXPECT_THAT(names, testing::IsEmpty()) << "add them to assets/locale/";
}

TEST(Favourites, AreStoredAsTextAndSurviveAMalformedOne) {
    TestWorld world;
    world.Load(R"(
- components: { FavColorUIElement: { SaveIndex: 3 } }
  children: [{ components: { MeshRenderer: { Mesh: { sphere: 1 }, Material: paint/sample } } }]
)");
    auto& slot = world.The<FavColorUIElement>();
    slot.UpdateFavColor({64 / 255.f, .5f, 1}, .3f, 2, {-12.5f, .00001f, 7});
    // Seven fields: three of colour, then .3 and 2, then the cursor's x and y. The z of 7 is not
    // stored and so comes back as 0.
    EXPECT_EQ(Prefs().GetString("FavColor3"), "0.2509804,0.5,1,0.3,2,-12.5,1E-05");
    slot.LoadPreference();
    EXPECT_EQ(slot.CursorPosition, Vec3(-12.5f, .00001f, 0));

    // Too few fields, an empty last field, a word, a nan and a channel above 1. None holds a blue
    // of 1, so blue staying 1 shows that the slot kept its old colour.
    for (const char* malformed : {"", "0,0,0", "0,0,0,0,0,0,", "0,0,x,0,0,0,0", "nan,0,0,0,0,0,0", "9,0,0,0,0,0,0"}) {
        Prefs().SetString("FavColor3", malformed);
        slot.LoadPreference();
        EXPECT_EQ(slot.Color.b, 1) << malformed;
    }
}

}  // namespace
}  // namespace cw
