/*
 * Splits one script line into words and hands them out in order through a cursor, m_next, that
 * moves on as words are taken. The typed readers take a raw word and then either parse it as data
 * or look it up as an object in the world. Failures throw, so callers read on without testing,
 * except that FindInSight itself returns null.
 */
#include "app/script/words.h"

#include <iomanip>
#include <sstream>

#include "app/player_view.h"
#include "platform/scene/world.h"

namespace cw {
namespace {

/// What `path` leads to when `object` is its first step.
Object* Follow(Object& object, std::string_view path) {
    const size_t slash = path.find('/');
    if (object.Name() != path.substr(0, slash)) return nullptr;
    if (slash == path.npos) return &object;
    Object* found = nullptr;
    // Leaving out the object itself keeps "A/A" from matching one A twice.
    object.FindInTree(
        [&](Object& below) { return &below != &object && (found = Follow(below, path.substr(slash + 1))); });
    return found;
}

Object& RequireInSight(std::string_view name) {
    if (Object* object = FindInSight(name)) return *object;
    throw std::runtime_error(fmt::format("there is no '{}' to be seen", name));
}

}  // namespace

Words::Words(std::string_view line) {
    std::istringstream stream{std::string(line)};
    // Only a word that is just # ends the reading, so #ff0000 stays a word.
    for (std::string word; stream >> std::quoted(word) && word != "#";) m_words.push_back(word);
}

std::string Words::Next() {
    if (AtEnd()) throw std::runtime_error("the line ends too soon");
    return m_words[m_next++];
}

bool Words::Take(std::string_view word) {
    if (AtEnd() || m_words[m_next] != word) return false;
    ++m_next;
    return true;
}

void Words::ExpectEnd() const {
    if (!AtEnd()) throw std::runtime_error(fmt::format("what is '{}' for?", m_words[m_next]));
}

Side Words::NextHand() {
    enum class Hand { left, right, main, off };
    // Must keep the order of Hand, whose value is the index.
    const Side sides[] = {Side::Left, Side::Right, MainHandSide(), Opposite(MainHandSide())};
    return sides[static_cast<int>(Next<Hand>())];
}

Vec3 Words::NextPoint() {
    const std::string word = Next();
    const size_t plus = word.find('+');
    // "Cup+0,1,0" goes one metre along Cup's y axis; "Cup" alone has no offset and gives its
    // position.
    if (plus == word.npos && word.find(',') != word.npos) return Parse(word).As<Vec3>();
    const Vec3 offset = plus == word.npos ? Vec3() : Parse(word.substr(plus + 1)).As<Vec3>();
    return RequireInSight(word.substr(0, plus)).WorldPose() * offset;
}

Object& Words::NextObject() {
    return RequireInSight(Next());
}

DataNode Words::Parse(const std::string& word) {
    // 1,2,3 is read as the list [1,2,3], a word without commas as a quoted string.
    return *DataNode::Parse(word.find(',') == word.npos ? '"' + word + '"' : '[' + word + ']', word);
}

Object* FindInSight(std::string_view name) {
    if (name == "head") name = "CenterEyeAnchor";
    Object* found = nullptr;
    World::Current().FindObject([&](Object& object) { return (found = Follow(object, name)) != nullptr; });
    return found;
}

}  // namespace cw
