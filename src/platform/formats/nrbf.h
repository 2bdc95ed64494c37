#pragma once

// Values in and out of [MS-NRBF] streams. Safe on any thread. Reading makes the type that is asked for and no other.
//
//     bool, uint8_t, int32_t, int64_t, float, double    the primitives
//     std::string                                       a string; null reads as empty
//     std::optional<T>                                  a string or a class that may be null
//     std::vector<T>                                    the generic list
//     nrbf::Array<T>                                    an array
//     std::variant<...>                                 an object that is one of those types
//     std::map<std::string, std::string>                the string dictionary
//
// A record of the game's own names its class and lists its members:
//
//     struct Key {
//         float Time = 0;
//         static constexpr std::string_view SerialClass = "Space.Key";  // Or SerialStruct, for a value type.
//         static void SerialMembers(auto& self, auto member) { member("Time", self.Time); }
//     };

#include <optional>

#include "platform/formats/nrbf_stream.h"

namespace cw::nrbf {

template <class T>
struct Array : std::vector<T> {
    using std::vector<T>::vector;
};

/// How a type travels. `Put` writes it as a member or an element, `PutObject` as an object of its own.
template <class T>
struct Codec;

namespace detail {

/// Whatever is written once and referred to.
template <class T>
struct ByReference {
    static void Put(Writer& out, const T& value) {
        out.Refer([&out, &value](ObjectId id) { Codec<T>::PutObject(out, id, value); });
    }
};

/// `className` is compared up to its generic arguments, which name the writer's libraries.
const Node& Expect(Graph& graph, const Value& value, Node::Kind kind, std::string_view className = {});
const Value& ExpectMember(const Node& record, std::string_view name);

template <class T>
void PutElements(Writer& out, ObjectId id, const std::vector<T>& elements) {
    out.BeginArray(id, Codec<T>::Declared(), elements.size());
    for (const T& element : elements) Codec<T>::Put(out, element);
}

template <class Container>
Container GetElements(Graph& graph, std::span<const Value> values) {
    Container elements;
    for (const Value& value : values) elements.push_back(Codec<typename Container::value_type>::Get(graph, value));
    return elements;
}

}  // namespace detail

template <PlainNumber T>
struct Codec<T> {
    static void Put(Writer& out, T value) { out.Raw().Put(value); }
    static T Get(Graph&, const Value& value) {
        if (!std::holds_alternative<T>(value)) throw MalformedData("a value is not a " + Declared().name);
        return std::get<T>(value);
    }
    static Type Declared() {
        using enum Primitive;
        constexpr auto kind = Type::Kind::Primitive;
        if constexpr (std::is_same_v<T, bool>) return {kind, "System.Boolean", Boolean};
        if constexpr (std::is_same_v<T, uint8_t>) return {kind, "System.Byte", Byte};
        if constexpr (std::is_same_v<T, int32_t>) return {kind, "System.Int32", Int32};
        if constexpr (std::is_same_v<T, int64_t>) return {kind, "System.Int64", Int64};
        if constexpr (std::is_same_v<T, float>) return {kind, "System.Single", Single};
        if constexpr (std::is_same_v<T, double>) return {kind, "System.Double", Double};
    }
};

template <>
struct Codec<std::string> {
    static Type Declared() { return {Type::Kind::String, "System.String"}; }
    static void Put(Writer& out, const std::string& text) { out.PutString(out.NewId(), text); }
    static void PutObject(Writer& out, ObjectId id, const std::string& text) { out.PutString(id, text); }
    static std::string Get(Graph& graph, const Value& value) {
        if (std::holds_alternative<std::monostate>(value)) return {};
        return std::string(detail::Expect(graph, value, Node::Kind::String).text);
    }
};

template <class T>
struct Codec<std::optional<T>> {
    static Type Declared() { return Codec<T>::Declared(); }
    static void Put(Writer& out, const std::optional<T>& value) { value ? Codec<T>::Put(out, *value) : out.PutNull(); }
    static std::optional<T> Get(Graph& graph, const Value& value) {
        if (std::holds_alternative<std::monostate>(value)) return std::nullopt;
        return Codec<T>::Get(graph, value);
    }
};

template <class T>
struct Codec<Array<T>> : detail::ByReference<Array<T>> {
    static Type Declared() { return Codec<T>::Declared().ArrayOfIt(); }
    static void PutObject(Writer& out, ObjectId id, const Array<T>& array) { detail::PutElements(out, id, array); }
    static Array<T> Get(Graph& graph, const Value& value) {
        return detail::GetElements<Array<T>>(graph, detail::Expect(graph, value, Node::Kind::Array).values);
    }
};

template <class T>
struct Codec<std::vector<T>> : detail::ByReference<std::vector<T>> {
    static constexpr std::string_view Generic = "System.Collections.Generic.List`1";

    static Type Declared() {
        return {Type::Kind::SystemClass, fmt::format("{}[{}]", Generic, Codec<T>::Declared().QualifiedName())};
    }
    static void PutObject(Writer& out, ObjectId id, const std::vector<T>& list) {
        static const Type integer = Codec<int32_t>::Declared();
        static const ClassLayout layout{
            Declared(), {{"_items", Codec<Array<T>>::Declared()}, {"_size", integer}, {"_version", integer}}};
        out.BeginClass(id, layout);
        out.Refer([&out, &list](ObjectId items) { detail::PutElements(out, items, list); });
        out.Raw().Put(int32_t(list.size()));
        out.Raw().Put(int32_t(list.size()));
    }
    static std::vector<T> Get(Graph& graph, const Value& value) {
        const Node& list = detail::Expect(graph, value, Node::Kind::Record, Generic);
        const std::span items = detail::Expect(graph, detail::ExpectMember(list, "_items"), Node::Kind::Array).values;
        const size_t size = Codec<int32_t>::Get(graph, detail::ExpectMember(list, "_size"));
        if (size > items.size()) throw MalformedData("a list is longer than its items");
        return detail::GetElements<std::vector<T>>(graph, items.first(size));
    }
};

template <>
struct Codec<std::map<std::string, std::string>> : detail::ByReference<std::map<std::string, std::string>> {
    static Type Declared();
    static void PutObject(Writer& out, ObjectId id, const std::map<std::string, std::string>& map);
    static std::map<std::string, std::string> Get(Graph& graph, const Value& value);
};

/// Holds at most one kind of array and one class: a stream's object goes to the first alternative of its kind.
template <class... Alternatives>
struct Codec<std::variant<Alternatives...>> {
    using Boxed = std::variant<Alternatives...>;

    static Type Declared() { return {Type::Kind::Object, "System.Object"}; }
    static void Put(Writer& out, const Boxed& boxed) {
        std::visit(
            [&]<class T>(const T& value) {
                if constexpr (PlainNumber<T>) out.Box(Codec<T>::Declared().primitive);
                Codec<T>::Put(out, value);
            },
            boxed);
    }
    static Boxed Get(Graph& graph, const Value& value) {
        const Node* node = std::holds_alternative<Reference>(value) ? graph.Visit(value) : nullptr;
        std::optional<Boxed> boxed;
        ((Fits<Alternatives>(value, node) && (boxed = Codec<Alternatives>::Get(graph, value))) || ...);
        if (!boxed) throw MalformedData("an object is of a type that has no place there");
        return std::move(*boxed);
    }

private:
    template <class T>
    static bool Fits(const Value& value, const Node* node) {
        if constexpr (PlainNumber<T>) {
            return std::holds_alternative<T>(value);
        } else if constexpr (std::is_same_v<T, std::string>) {
            return node && node->kind == Node::Kind::String;
        } else {
            constexpr bool isArray = requires {
                requires std::is_same_v<T, Array<typename T::value_type>>;
            };
            return node && node->kind == (isArray ? Node::Kind::Array : Node::Kind::Record);
        }
    }
};

template <class T>
concept ValueRecord = requires {
    T::SerialStruct;
};
template <class T>
concept OwnRecord = ValueRecord<T> || requires {
    T::SerialClass;
};

template <OwnRecord T>
struct Codec<T> {
    static constexpr std::string_view Name() {
        if constexpr (ValueRecord<T>) {
            return T::SerialStruct;
        } else {
            return T::SerialClass;
        }
    }
    static Type Declared() { return {Type::Kind::Class, std::string(Name())}; }

    static void Put(Writer& out, const T& record) {
        // A value type stands in its place, under a negative id.
        ValueRecord<T> ? PutObject(out, -out.NewId(), record) : detail::ByReference<T>::Put(out, record);
    }
    static void PutObject(Writer& out, ObjectId id, const T& record) {
        static const ClassLayout layout = LayoutOf(record);
        out.BeginClass(id, layout);
        T::SerialMembers(record, [&]<class M>(std::string_view, const M& member) { Codec<M>::Put(out, member); });
    }
    static T Get(Graph& graph, const Value& value) {
        const Node& node = detail::Expect(graph, value, Node::Kind::Record, Name());
        T record;
        T::SerialMembers(record, [&]<class M>(std::string_view name, M& member) {
            member = Codec<M>::Get(graph, detail::ExpectMember(node, name));
        });
        return record;
    }

private:
    static ClassLayout LayoutOf(const T& record) {
        ClassLayout layout{Declared()};
        T::SerialMembers(record, [&]<class M>(std::string_view name, const M&) {
            layout.members.emplace_back(name, Codec<M>::Declared());
        });
        return layout;
    }
};

template <class T>
Bytes Write(const T& root) {
    Writer out;
    return out.Write([&](ObjectId id) { Codec<T>::PutObject(out, id, root); });
}

/// Fails on a broken stream and on one that holds another type. An empty graph is a `std::optional<T>` without a value.
template <class T>
Result<T> Read(ByteView stream) {
    try {
        Graph graph(stream);
        return Codec<T>::Get(graph, graph.Root());
    } catch (const MalformedData& error) {
        return Error{error.what()};
    }
}

}  // namespace cw::nrbf
