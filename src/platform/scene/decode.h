#pragma once

// How the values of a scene file become the fields of a component. docs/scenes.md has the author's view.

#include <array>
#include <map>
#include <optional>

#include "platform/scene/world.h"

namespace cw {

/// What a reference in a scene file is resolved against. Outside a scene file there is nothing to refer to.
struct DecodeContext {
    Object* self = nullptr;
    /// The top objects of what is being built.
    std::span<Object* const> roots;
    /// For each object, the template files of which it is the root.
    const std::multimap<const Object*, std::string>* templateFiles = nullptr;

    Object& Resolve(const DataNode& path) const;
};

/// Calls the operation that a control is bound to, with the control's own value unless the scene gives one.
using Binding = std::function<void(const Argument&)>;
Binding DecodeBinding(const DataNode& node, const DecodeContext& context);

/// Sets the described fields of `instance` from the entries of `node`.
void DecodeFields(const DataNode& node, const TypeDescription& type, void* instance, const DecodeContext& context);

/// A type of the caller's own is read by its `static T FromData(const DataNode&)`, or else field by field as its
/// `Describe` says.
template <class T>
struct Decoder {
    static void Read(const DataNode& node, T& value, const DecodeContext& context) {
        if constexpr (requires { T::FromData(node, context); }) {
            value = T::FromData(node, context);
        } else if constexpr (requires { T::FromData(node); }) {
            value = T::FromData(node);
        } else if constexpr (requires { &T::Describe; }) {
            DecodeFields(node, DescriptionOf<T>(), &value, context);
        } else {
            value = node.As<T>();
        }
    }
};

template <class T>
T Decode(const DataNode& node, const DecodeContext& context = {}) {
    T value{};
    Decoder<T>::Read(node, value, context);
    return value;
}

template <class T>
struct Decoder<std::vector<T>> {
    static void Read(const DataNode& node, std::vector<T>& list, const DecodeContext& context) {
        list.clear();
        for (const DataNode& item : node.Items()) list.push_back(Decode<T>(item, context));
    }
};

template <class T, size_t N>
struct Decoder<std::array<T, N>> {
    static void Read(const DataNode& node, std::array<T, N>& list, const DecodeContext& context) {
        if (node.Items().size() != N) node.Fail(fmt::format("expected {} items", N));
        for (size_t i = 0; i < N; ++i) Decoder<T>::Read(node.Items()[i], list[i], context);
    }
};

template <class T, class Order>
struct Decoder<std::map<std::string, T, Order>> {
    static void Read(const DataNode& node, std::map<std::string, T, Order>& map, const DecodeContext& context) {
        for (const DataNode& entry : node.Entries()) Decoder<T>::Read(entry, map[entry.Key()], context);
    }
};

template <class T>
struct Decoder<std::optional<T>> {
    static void Read(const DataNode& node, std::optional<T>& value, const DecodeContext& context) {
        value = node.IsNull() ? std::nullopt : std::optional(Decode<T>(node, context));
    }
};

template <class T>
struct Decoder<Ref<T>> {
    static void Read(const DataNode& node, Ref<T>& ref, const DecodeContext& context) {
        if (node.IsNull()) {
            ref = nullptr;
        } else if constexpr (std::is_same_v<T, Object>) {
            ref = context.Resolve(node);
        } else {
            ref = context.Resolve(node).Get<T>();
            if (!ref) node.Fail(fmt::format("'{}' has no {}", node.Text(), TypeName(typeid(T))));
        }
    }
};

template <class T>
struct Decoder<Asset<T>> {
    static void Read(const DataNode& node, Asset<T>& asset, const DecodeContext&) {
        if (node.IsNull()) return asset.reset();
        if constexpr (requires { T::FromData(node); }) {
            if (!node.IsScalar()) return void(asset = T::FromData(node));
        }
        const Result<Asset<T>> loaded = LoadAsset<T>(node.Text());
        if (!loaded) node.Fail(loaded.Message());
        asset = *loaded;
    }
};

template <class... Args>
struct Decoder<Event<Args...>> {
    static void Read(const DataNode& node, Event<Args...>& event, const DecodeContext& context) {
        for (const DataNode& item : node.IsMap() ? std::span(&node, 1) : node.Items()) {
            event.Add(context.self, [call = DecodeBinding(item, context)](Args... args) {
                if constexpr (sizeof...(Args) == 1) {
                    call(Argument(args...));
                } else {
                    (void(args), ...);
                    call({});
                }
            });
        }
    }
};

}  // namespace cw
