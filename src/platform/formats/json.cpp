/*
 * Converts between JSON text and `Json` values, with nlohmann's tree as the step between. Parsing
 * builds the whole tree and `FromTree` copies it; dumping rebuilds a tree with `ToTree` and lets
 * the library write it. Both recurse once per level. The ordered tree keeps members in their
 * sequence, as `JsonObject` does.
 */
#include "platform/formats/json.h"

#include <nlohmann/json.hpp>

namespace cw {
namespace {

using Tree = nlohmann::ordered_json;

// Bounds the recursion of `FromTree`, which would otherwise use as much stack as the text demands.
constexpr int DeepestNesting = 64;

Json FromTree(const Tree& tree) {
    if (tree.is_boolean()) return tree.get<bool>();
    // Must precede the integer test, which unsigned numbers pass as well: 9223372036854775808 does
    // not fit int64_t and becomes a double.
    if (tree.is_number_unsigned() && tree.get<uint64_t>() > INT64_MAX) return tree.get<double>();
    if (tree.is_number_integer()) return tree.get<int64_t>();
    if (tree.is_number()) return tree.get<double>();
    if (tree.is_string()) return tree.get<std::string>();
    if (tree.is_array()) {
        JsonArray array;
        for (const Tree& item : tree) array.push_back(FromTree(item));
        return array;
    }
    if (!tree.is_object()) return {};
    JsonObject object;
    for (const auto& [key, value] : tree.items()) object.Set(key, FromTree(value));
    return object;
}

struct ToTree {
    Tree operator()(const auto& scalar) const { return scalar; }

    Tree operator()(const JsonArray& array) const {
        // Made an array explicitly, since an empty default tree would be written as null.
        Tree tree = Tree::array();
        for (const Json& item : array) tree.push_back(std::visit(*this, item.Held()));
        return tree;
    }

    Tree operator()(const JsonObject& object) const {
        Tree tree = Tree::object();
        for (const auto& [key, value] : object.Members()) tree[key] = std::visit(*this, value.Held());
        return tree;
    }
};

}  // namespace

JsonObject::JsonObject(std::initializer_list<Member> members) : m_members(members) {}

const Json* JsonObject::Find(std::string_view key) const {
    const auto found = std::ranges::find(m_members, key, &Member::first);
    return found == m_members.end() ? nullptr : &found->second;
}

std::string JsonObject::Text(std::string_view key) const {
    const Json* value = Find(key);
    return value ? value->Text() : "";
}

void JsonObject::Set(std::string_view key, Json value) {
    if (const Json* existing = Find(key)) {
        // Allowed because this method is not const, so neither is the member found.
        const_cast<Json&>(*existing) = std::move(value);
    } else {
        m_members.emplace_back(key, std::move(value));
    }
}

// Spelled out: clang 14 fails on the defaulted comparison of these recursive members.
bool JsonObject::operator==(const JsonObject& other) const {
    return std::ranges::equal(m_members, other.m_members, [](const Member& one, const Member& another) {
        return one.first == another.first && one.second == another.second;
    });
}

Result<Json> Json::Parse(std::string_view text) {
    const auto watchDepth = [](int depth, Tree::parse_event_t, Tree&) {
        // Thrown through the parser while it reads, so deep text is given up before the tree is
        // complete; caught below.
        if (depth > DeepestNesting) throw std::runtime_error("the JSON is nested too deeply");
        return true;
    };
    try {
        return FromTree(Tree::parse(text, watchDepth));
    } catch (const std::exception& error) {
        return Error{error.what()};
    }
}

std::string Json::Dump() const {
    // Bytes that are not UTF-8 become U+FFFD; the library's default would throw.
    return std::visit(ToTree(), m_value).dump(-1, ' ', false, Tree::error_handler_t::replace);
}

std::string Json::Text() const {
    if (const auto* text = As<std::string>()) return *text;
    return IsNull() ? "" : Dump();
}

}  // namespace cw
