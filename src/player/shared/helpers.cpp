/*
 * Stateless helpers for scene names, the temporary folder, searches of the object tree and reading
 * vectors from text. Both string readers share one number parser and hand its failure on to the
 * caller.
 */
#include "player/shared/helpers.h"

#include <charconv>

#include "platform/scene/world.h"

namespace cw::Helpers {
namespace {

constexpr std::pair<std::string_view, std::string_view> DisplayNames[] = {
    {"TopDogAutoRepair", "Dor Iva Zavo Divudu"},
    {"BullShippingDepot", "Vuzodazu Zoduv"},
    {"StorageRoom", "Bullship Storage"},
    {"StartScreen", "Bunker"},
    {"CustomizeSpraycan", "Giant Spraycan"},
    {"CustomizeBaseballCap", "Baseball Cap"},
    {"DivUvaDadare", "Top Dog Garage"},
    {"CustomizeMask", "Giant Mask"},
    {"Train_Gondola", "Gondola Train"},
    {"Train_Gondola_Night", "Gondola Night Train"},
    {"RarizoZuzoz_BattleGround", "Molten Panes BattleGround"},
};

// Takes one comma-separated part per round: "(1.5, 2, 3)" loses its parentheses and yields "1.5",
// "2" and "3". Too few numbers fail, because an empty part does not parse; text after the last
// wanted number is not looked at.
Result<Vec4> ParseNumbers(std::string_view text, int count) {
    std::string_view rest = text.starts_with('(') && text.ends_with(')') ? text.substr(1, text.size() - 2) : text;
    Vec4 numbers;
    for (int i = 0; i < count; ++i) {
        std::string_view part = rest.substr(0, rest.find(','));
        // Drops the part and its comma; the limit covers the last part, which has no comma after
        // it.
        rest.remove_prefix(std::min(part.size() + 1, rest.size()));
        // For a part of blanks alone the search finds nothing, and the limit then empties the part
        // instead of running past its end.
        part.remove_prefix(std::min(part.find_first_not_of(' '), part.size()));
        part = part.substr(0, part.find_last_not_of(' ') + 1);
        const auto [end, error] = std::from_chars(part.begin(), part.end(), numbers[i]);
        // Checking the end as well turns down a part such as "2x", of which only the start is a
        // number.
        if (error != std::errc() || end != part.end()) return Failure("'{}' is not {} numbers", text, count);
    }
    return numbers;
}

}  // namespace

const std::string& GetSceneName() {
    return World::Current().ActiveSceneName();
}

std::string GetFormattedSceneName(std::string_view level) {
    for (const auto& [scene, display] : DisplayNames) {
        if (scene == level) return std::string(display);
    }
    // A level without an entry keeps its own name.
    return std::string(level);
}

Path GetTempSavePath() {
    const Path folder = World::Current().DataFolder() / "Temp/";
    std::error_code reportedByTheFirstWrite;
    std::filesystem::create_directories(folder, reportedByTheFirstWrite);
    return folder;
}

Object* GetChildByName(Object& parent, std::string_view name) {
    // The search covers the parent too, so it is ruled out by address in case it bears the same
    // name.
    return parent.FindInTree([&](Object& object) { return &object != &parent && object.Name() == name; },
                             Inactive::Include);
}

Object* TraverseParentsAndFind(const Object& start, std::string_view objectName) {
    Object* ancestor = start.Parent();
    while (ancestor && ancestor->Name() != objectName) ancestor = ancestor->Parent();
    return ancestor;
}

Result<Vec3> StringToVector3(std::string_view text) {
    const Result<Vec4> numbers = ParseNumbers(text, 3);
    if (!numbers) return numbers.GetError();
    return Vec3(*numbers);
}

Result<Quat> StringToQuaternion(std::string_view text) {
    const Result<Vec4> numbers = ParseNumbers(text, 4);
    if (!numbers) return numbers.GetError();
    // The text has w last, while the constructor takes it first.
    return Quat(numbers->w, Vec3(*numbers));
}

}  // namespace cw::Helpers
