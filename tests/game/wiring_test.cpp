// The code and the assets meet by name. These tests find the names that one side uses and the other lacks: a
// component type that nothing places is dead, and a page, sound, animator state or animator parameter that the code
// asks for must exist.

#include <yaml-cpp/yaml.h>

#include <fstream>
#include <regex>
#include <set>

#include "platform/core/files.h"
#include "player/menus/ui_menu.h"
#include "support/test_world.h"

namespace cw {
namespace {

const Path Sources = ProgramFolder() / "game-sources";
const Path Assets = ProgramFolder() / "assets";

std::string ReadText(const Path& file) {
    std::ifstream in(file);
    return {std::istreambuf_iterator<char>(in), {}};
}

std::vector<Path> FilesBelow(const Path& folder, std::initializer_list<std::string_view> extensions) {
    std::vector<Path> files;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(folder)) {
        const std::string extension = entry.path().extension().string();
        if (entry.is_regular_file() && std::ranges::find(extensions, extension) != extensions.end()) {
            files.push_back(entry.path());
        }
    }
    std::ranges::sort(files);
    return files;
}

struct Mention {
    std::string text;
    std::string place;
};

/// Every match of the pattern in the game's sources, as the text of its first group and the place where it stands.
std::vector<Mention> FindInCode(const std::regex& pattern) {
    std::vector<Mention> found;
    for (const Path& file : FilesBelow(Sources, {".cpp", ".h"})) {
        const std::string text = ReadText(file);
        for (std::sregex_iterator match(text.begin(), text.end(), pattern), end; match != end; ++match) {
            const auto line = std::count(text.begin(), text.begin() + match->position(), '\n') + 1;
            found.push_back(
                {(*match)[1], fmt::format("{}:{}", std::filesystem::relative(file, Sources).string(), line)});
        }
    }
    return found;
}

/// The quoted texts in the first group of each match, such as the literal arguments of a call, with the first place
/// that names each.
std::map<std::string, std::string> QuotedInCode(const std::regex& pattern) {
    static const std::regex quoted(R"re("([^"]+)")re");
    std::map<std::string, std::string> names;
    for (const Mention& mention : FindInCode(pattern)) {
        const std::string& group = mention.text;
        for (std::sregex_iterator text(group.begin(), group.end(), quoted), end; text != end; ++text) {
            names.emplace((*text)[1], mention.place);
        }
    }
    return names;
}

/// Walks every YAML file of the assets and gives each mapping to `visit`.
void ForEachMapping(const std::function<void(const YAML::Node&)>& visit) {
    const std::function<void(const YAML::Node&)> walk = [&](const YAML::Node& node) {
        if (node.IsMap()) {
            visit(node);
            for (const auto& item : node) walk(item.second);
        } else if (node.IsSequence()) {
            for (const auto& item : node) walk(item);
        }
    };
    for (const Path& file : FilesBelow(Assets, {".yaml"})) {
        for (const YAML::Node& document : YAML::LoadAllFromFile(file.string())) walk(document);
    }
}

/// The keys of every mapping that stands under `key`.
std::set<std::string> KeysUnder(std::string_view key) {
    std::set<std::string> keys;
    ForEachMapping([&](const YAML::Node& node) {
        for (const auto& entry : node) {
            if (!entry.first.IsScalar() || entry.first.Scalar() != key || !entry.second.IsMap()) continue;
            for (const auto& item : entry.second) {
                // A template's component that a scene takes away is not placed by that scene.
                if (item.second.IsScalar() && item.second.Scalar() == "removed") continue;
                const std::string name = item.first.as<std::string>();
                keys.insert(name.substr(0, name.find('#')));
            }
        }
    });
    return keys;
}

std::string Missing(const std::map<std::string, std::string>& named, const std::set<std::string>& existing) {
    std::string missing;
    for (const auto& [name, place] : named) {
        if (!existing.contains(name)) missing += fmt::format("\n  {} ({})", name, place);
    }
    return missing;
}

TEST(Wiring, EveryComponentTypeIsPlacedByASceneATemplateOrTheCode) {
    // The storage, platform and controller variants for other machines are built and tested here, and placed there.
    const std::set<std::string> otherMachines{"CWVR_IO_PS4", "CWVR_IO_Windows", "CWVR_Platform_Desktop",
                                              "CWVR_Controller_PC"};
    // Built, but each would get in the way of something a player already has.
    const std::set<std::string> wouldClash{
        // It crouches on button two of the controller above it, and in every level both button twos are taken: the
        // main hand's goes back a page and picks a colour off the wall, the free hand's shows the controls. The rig's
        // own crouch has the free hand's button one.
        "CWVR_Crouch",
        // It loads a folder named in the scene a second into a level. A level that opens a piece has it already, and
        // one that opens bare has no folder to name: the game ships no saves, and a save is named by when it was made.
        "LoadSavedArtwork",
    };
    std::set<std::string> placed = KeysUnder("components");
    for (const Mention& added : FindInCode(std::regex(R"(\bAdd<(?:cw::)?(\w+)>)"))) placed.insert(added.text);
    std::set<std::string> inGame;
    for (const Mention& word : FindInCode(std::regex(R"(\b([A-Z]\w+)\b)"))) inGame.insert(word.text);

    std::string unused;
    for (const TypeDescription* type : ComponentTypes()) {
        const bool ofTheTests = !inGame.contains(type->name);
        if (!ofTheTests && !placed.contains(type->name) && !otherMachines.contains(type->name) &&
            !wouldClash.contains(type->name)) {
            unused += "\n  " + type->name;
        }
    }
    EXPECT_EQ(unused, "") << "registered, but no scene, template or code uses them";
}

TEST(Wiring, EverySoundThatTheCodeNamesIsInTheLibrary) {
    std::set<std::string> sounds;
    for (const auto& entry : YAML::LoadFile((Assets / "sound_effects.yaml").string())) {
        sounds.insert(entry.first.as<std::string>());
    }
    const auto named = QuotedInCode(std::regex(R"(AudioHelper::Play\(([^;)]*)\))"));
    ASSERT_FALSE(named.empty());
    EXPECT_EQ(Missing(named, sounds), "") << "sounds that assets/sound_effects.yaml lacks";
}

TEST(Wiring, EveryAnimatorStateThatTheCodeNamesExists) {
    const auto named = QuotedInCode(std::regex(R"(Animator[^;]*?(?:\.|->)Play\(([^;)]*)\))"));
    ASSERT_FALSE(named.empty());
    EXPECT_EQ(Missing(named, KeysUnder("states")), "") << "states that no animation has";
}

TEST(Wiring, EveryAnimatorParameterThatTheCodeSetsMovesSomething) {
    const auto named =
        QuotedInCode(std::regex(R"((?:[Aa]nimator|[Hh]and)[^;]*?(?:\.|->)Set(?:Float|Bool)\(([^;,)]*))"));
    ASSERT_FALSE(named.empty());
    std::set<std::string> read = KeysUnder("when");
    read.merge(KeysUnder("blends"));
    EXPECT_EQ(Missing(named, read), "") << "parameters that no animation leaves or blends by";
}

/// The pages of every menu in every scene, with the templates that the scenes bring in. The scenes are loaded one after
/// another, as a player travels, so that the rig that the first one brings stays for the others.
std::set<std::string> PagesOfAllScenes() {
    std::set<std::string> pages;
    TestWorld world;
    for (const Path& scene : FilesBelow(Assets / "scenes", {".yaml"})) {
        Service<SceneLoader>().LoadNow(scene.stem().string()).OrThrow();
        world.Step(2);
        world->FindObject(
            [&](Object& object) {
                for (const UIMenuItem* page : object.GetAll<UIMenuItem>()) pages.insert(page->Name);
                return false;
            },
            Inactive::Include);
    }
    world.TakeErrors();
    return pages;
}

TEST(Wiring, EveryPageThatTheCodeShowsIsInAMenu) {
    const auto named = QuotedInCode(std::regex(R"((?:ShowPhonePage|SetMenu)\(([^;{)]*)\))"));
    ASSERT_FALSE(named.empty());
    EXPECT_EQ(Missing(named, PagesOfAllScenes()), "") << "pages that no menu of any scene has";
}

}  // namespace
}  // namespace cw
