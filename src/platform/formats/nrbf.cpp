/*
 * Checks the objects of a stream and carries string maps in and out as .NET's generic dictionary.
 * The codecs in the header call `Expect` and `ExpectMember`, whose `MalformedData` is turned into
 * a failure by `Read`. Writing lays out the dictionary with its comparer and an array of key-value
 * pairs; reading uses that array and ignores the other members.
 */
#include "platform/formats/nrbf.h"

namespace cw::nrbf {
namespace {

using StringMap = std::map<std::string, std::string>;
using Text = Codec<std::string>;

constexpr std::string_view Dictionary = "System.Collections.Generic.Dictionary`2";
constexpr std::string_view Pair = "System.Collections.Generic.KeyValuePair`2";

Type OfTwoStrings(std::string_view generic) {
    return {Type::Kind::SystemClass, fmt::format("{0}[{1},{1}]", generic, Text::Declared().QualifiedName())};
}

}  // namespace

// A value that leads to no node fails like one of the wrong kind, so codecs that accept null test
// for it first.
const Node& detail::Expect(Graph& graph, const Value& value, Node::Kind kind, std::string_view className) {
    const Node* node = graph.Visit(value);
    if (!node || node->kind != kind) throw MalformedData("an object is not of the kind expected");
    // Only the part before the first bracket is compared; a name without one is compared whole.
    // Arrays and strings skip this.
    if (kind == Node::Kind::Record && node->text.substr(0, node->text.find('[')) != className) {
        throw MalformedData(fmt::format("an object is not a {}", className));
    }
    return *node;
}

const Value& detail::ExpectMember(const Node& record, std::string_view name) {
    const Value* member = record.Member(name);
    if (!member) throw MalformedData(fmt::format("the member {} is missing", name));
    return *member;
}

Type Codec<StringMap>::Declared() {
    return OfTwoStrings(Dictionary);
}

void Codec<StringMap>::PutObject(Writer& out, ObjectId id, const StringMap& map) {
    static const Type integer = Codec<int32_t>::Declared();
    static const ClassLayout pair{OfTwoStrings(Pair), {{"key", Text::Declared()}, {"value", Text::Declared()}}};
    static const ClassLayout comparer{
        {Type::Kind::SystemClass,
         fmt::format("System.Collections.Generic.GenericEqualityComparer`1[{}]", Text::Declared().QualifiedName())}};
    static const ClassLayout dictionary{Declared(),
                                        {{"Version", integer},
                                         {"Comparer", comparer.type},
                                         {"HashSize", integer},
                                         {"KeyValuePairs", pair.type.ArrayOfIt()}}};
    out.BeginClass(id, dictionary);
    // Values follow in the order of the layout's members: Version, Comparer, HashSize,
    // KeyValuePairs. The map's size serves as both numbers.
    out.Raw().Put(int32_t(map.size()));
    out.Refer([&out](ObjectId comparerId) { out.BeginClass(comparerId, comparer); });
    out.Raw().Put(int32_t(map.size()));
    out.Refer([&out, &map](ObjectId pairsId) {
        out.BeginArray(pairsId, pair.type, map.size());
        for (const auto& [key, value] : map) {
            // A pair is a value type: it stands in the array itself, under a negative id.
            out.BeginClass(-out.NewId(), pair);
            Text::Put(out, key);
            Text::Put(out, value);
        }
    });
}

StringMap Codec<StringMap>::Get(Graph& graph, const Value& value) {
    StringMap map;
    // A dictionary that never held anything has no such member.
    const Value* pairs = detail::Expect(graph, value, Node::Kind::Record, Dictionary).Member("KeyValuePairs");
    if (!pairs) return map;
    for (const Value& element : detail::Expect(graph, *pairs, Node::Kind::Array).values) {
        const Node& pair = detail::Expect(graph, element, Node::Kind::Record, Pair);
        // A key that comes twice keeps its last value, and a null key or value reads as empty
        // text.
        map[Text::Get(graph, detail::ExpectMember(pair, "key"))] =
            Text::Get(graph, detail::ExpectMember(pair, "value"));
    }
    return map;
}

}  // namespace cw::nrbf
