/*
 * Checks the game's translations and the rules for looking them up. One test walks every template
 * and scene and lists the terms that the language files do not know. The others add a small
 * language file to a test world before they ask for the service, then check how case, literals and
 * the stored language are handled and that an incomplete entry is reported.
 */
#include "platform/locale/localization.h"

#include <set>

#include "platform/ui/text.h"
#include "support/test_world.h"

namespace cw {
namespace {

// Goes through the children first, then the object's own components. The set keeps each missing
// term once, however many objects use it.
void CollectUntranslated(const Blueprint& object, std::set<std::string>& missing) {
    static const std::multimap<std::string, std::string> termFields{{"UIText", "Text"},
                                                                    {"Selector", "Options"},
                                                                    {"UIButtonTooltip", "TooltipTitle"},
                                                                    {"UIImageMenuItem", "Header"}};
    for (const Blueprint& child : object.children) CollectUntranslated(child, missing);
    const DataNode* components = object.properties.Find("components");
    for (const auto& [type, field] : termFields) {
        const DataNode* fields = components ? components->Find(type) : nullptr;
        const DataNode* value = fields && fields->IsMap() ? fields->Find(field) : nullptr;
        if (!value) continue;
        // A single text is treated as a list of one, so a plain `Text` and a list such as
        // `Options` share the loop.
        for (const DataNode& term : value->IsScalar() ? std::span(value, 1) : value->Items()) {
            // Terms with fewer than two letters, such as "7" or "X", need no translation. The
            // unsigned type matters because `isalpha` is undefined for negative values, which
            // bytes of UTF-8 can be in a plain char.
            const bool hasWords =
                std::ranges::count_if(term.Text(), [](unsigned char c) { return std::isalpha(c); }) > 1;
            if (hasWords && !Service<Localization>().Knows(term.Text())) missing.insert(term.Text());
        }
    }
}

TEST(Localization, KnowsEveryTermOfEverySceneAndTemplate) {
    TestWorld world;
    const AssetFiles& files = world->Files();
    std::set<std::string> missing;
    for (const std::string& name : files.List("templates", ".yaml")) {
        CollectUntranslated(*Blueprint::OfTemplate(files, name), missing);
    }
    for (const std::string& name : files.List("scenes", ".yaml")) {
        for (const Blueprint& root : *Blueprint::OfScene(files, name)) CollectUntranslated(root, missing);
    }
    EXPECT_THAT(missing, testing::IsEmpty()) << "add them to assets/locale/, or make them a Literal";
}

TEST(Localization, RewritesTermsButNotNamesAndRemembersTheLanguage) {
    TestWorld world;
    world.AddAsset("locale/test.yaml", "Size: [Tamaño, Taille, Größe]");
    world.Load(R"(
- { name: Term, components: { UIText: { Text: size, UpperCase: true } } }
- { name: Name, components: { UIText: { Literal: Size } } }
)");
    Service<Localization>().SetLanguage("German", "de");
    // The term "size" finds the entry "Size" although the case differs, and the capitals turn ß
    // into SS, which makes the text longer.
    EXPECT_EQ(world["Term"].Require<UIText>().GetText(), "GRÖSSE");
    EXPECT_EQ(world["Name"].Require<UIText>().GetText(), "Size");
    // A new object, not the service, is asked here, so the code can only come from what was
    // stored.
    EXPECT_EQ(Localization().LanguageCode(), "de");
}

TEST(Localization, KeepsATermInCapitalsApartFromTheSameWordInLowerCase) {
    TestWorld world;
    world.AddAsset("locale/test.yaml", "ONLINE: [EN LÍNEA, EN LIGNE, ONLINE]\nOnline: [En línea, En ligne, Online]");
    Localization& texts = Service<Localization>();
    texts.SetLanguage("Spanish", "es");
    EXPECT_EQ(texts.Translate("ONLINE"), "EN LÍNEA");
    EXPECT_EQ(texts.Translate("Online"), "En línea");
    // Neither entry matches exactly, so the one listed first, ONLINE, answers.
    EXPECT_EQ(texts.Translate("online"), "EN LÍNEA") << "another case takes the first text the files give";
}

TEST(Localization, ReportsATermThatLacksALanguage) {
    TestWorld world;
    world.AddAsset("locale/test.yaml", "Size: [Tamaño, Taille]");
    // The result is not needed: the error has to come up without any text being translated.
    Service<Localization>();
    EXPECT_THAT(world.TakeErrors(), testing::HasSubstr("test.yaml"));
}

}  // namespace
}  // namespace cw
