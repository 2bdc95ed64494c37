#pragma once

// Everything that the source file of a component needs from the engine's core.

#include "platform/scene/decode.h"

namespace cw {

struct FieldDescription {
    std::string name;
    /// `instance` points at the record, or at the `Component` base of a component.
    std::function<void(void* instance, const DataNode&, const DecodeContext&)> set;
};

struct OperationDescription {
    std::string name;
    std::function<void(Component&, const Argument&)> call;
    Argument (*decodeArgument)(const DataNode&, const DecodeContext&) = nullptr;
};

/// The one table behind scene loading, messages by name and bound controls.
struct TypeDescription {
    std::string name;
    std::vector<FieldDescription> fields;
    std::vector<OperationDescription> operations;
    std::unique_ptr<Component> (*create)() = nullptr;
    bool (*isInstance)(Component&) = nullptr;

    const FieldDescription* FindField(std::string_view fieldName) const;
    const OperationDescription* FindOperation(std::string_view operationName) const;
    void Inherit(const TypeDescription& base);
    FieldDescription& AddField(std::string_view fieldName);
    OperationDescription& AddOperation(std::string_view operationName);
};

namespace detail {

/// What every component has: the field "Enabled" and the operation "SetEnabled".
const TypeDescription& ComponentBasics();

/// The type in which a scene's value is kept until it is passed as a parameter of type `P`.
template <class P>
using Kept = std::conditional_t<std::is_pointer_v<P>, Ref<std::remove_cv_t<std::remove_pointer_t<P>>>,
                                std::conditional_t<std::is_same_v<P, std::string_view>, std::string, P>>;

template <class P>
concept Writable = std::is_arithmetic_v<P> || std::is_enum_v<P> || std::is_pointer_v<P> ||
    std::is_convertible_v<P, std::string_view> || std::is_same_v<P, Color> || std::is_same_v<P, Vec2> ||
    std::is_same_v<P, Vec3> || std::is_same_v<P, Vec4> || requires(P pointer) {
    pointer.operator->();
};

/// The parameter of a member function that takes one, or void.
template <class R, class C, class... P>
std::tuple_element_t<0, std::tuple<std::decay_t<P>..., void>> ParameterOf(R (C::*)(P...));
template <class R, class C, class... P>
std::tuple_element_t<0, std::tuple<std::decay_t<P>..., void>> ParameterOf(R (C::*)(P...) const);

}  // namespace detail

/// Collects what `T::Describe` says of a component or a plain record.
template <class T>
class TypeInfo {
public:
    explicit TypeInfo(TypeDescription& description) : m_description(description) {}

    /// Takes over the fields and operations of a base component. Call it first.
    template <class B>
    TypeInfo& Base() {
        static_assert(std::is_base_of_v<Component, B> && std::is_base_of_v<B, T>);
        m_description.Inherit(DescriptionOf<B>());
        return *this;
    }

    /// A member that a scene may set. An `Event` member takes the operations that a control is bound to.
    template <class M, class C>
    TypeInfo& Field(std::string_view name, M C::*member) {
        return AddField(name, [member](void* instance, const DataNode& node, const DecodeContext& context) {
            Decoder<M>::Read(node, Self(instance).*member, context);
        });
    }

    /// A field that goes through a setter. The setter runs before the component wakes.
    template <class Setter>
    TypeInfo& Property(std::string_view name, Setter setter) {
        using P = detail::Kept<decltype(detail::ParameterOf(setter))>;
        return AddField(name, [setter](void* instance, const DataNode& node, const DecodeContext& context) {
            (Self(instance).*setter)(Decode<P>(node, context));
        });
    }

    /// A member function of at most one parameter that messages and bound controls may call. One without a parameter
    /// ignores the argument; one that returns a `Routine` is run.
    template <class Method>
    TypeInfo& Operation(std::string_view name, Method method) {
        using P = decltype(detail::ParameterOf(method));
        OperationDescription& operation = m_description.AddOperation(name);
        operation.call = [method](Component& receiver, [[maybe_unused]] const Argument& argument) {
            if constexpr (std::is_void_v<P>) {
                Invoke(static_cast<T&>(receiver), method);
            } else {
                Invoke(static_cast<T&>(receiver), method, argument.As<P>());
            }
        };
        if constexpr (detail::Writable<P>) {
            operation.decodeArgument = [](const DataNode& node, const DecodeContext& context) {
                return Argument(Decode<detail::Kept<P>>(node, context));
            };
        }
        return *this;
    }

private:
    static T& Self(void* instance) {
        using Erased = std::conditional_t<std::is_base_of_v<Component, T>, Component, T>;
        return static_cast<T&>(*static_cast<Erased*>(instance));
    }

    template <class Method, class... P>
    static void Invoke(T& receiver, Method method, P... argument) {
        if constexpr (std::is_same_v<std::invoke_result_t<Method, T&, P...>, Routine>) {
            receiver.Run((receiver.*method)(std::move(argument)...));
        } else {
            (receiver.*method)(std::move(argument)...);
        }
    }

    TypeInfo& AddField(std::string_view name, decltype(FieldDescription::set) set) {
        m_description.AddField(name).set = std::move(set);
        return *this;
    }

    TypeDescription& m_description;
};

namespace detail {

// `B` is a base of the described type when that has no `Describe` of its own.
template <class B>
void ApplyDescribe(void (*describe)(TypeInfo<B>&), TypeDescription& description) {
    TypeInfo<B> info(description);
    describe(info);
}

template <class T>
TypeDescription MakeDescription() {
    TypeDescription description{.name = TypeName(typeid(T))};
    if constexpr (std::is_base_of_v<Component, T>) {
        description.Inherit(ComponentBasics());
        description.isInstance = [](Component& component) { return !!dynamic_cast<T*>(&component); };
        if constexpr (std::is_default_constructible_v<T>) {
            description.create = [] { return std::unique_ptr<Component>(new T()); };
        }
    }
    if constexpr (requires { &T::Describe; }) ApplyDescribe(&T::Describe, description);
    return description;
}

bool RegisterComponentType(const TypeDescription& type);

}  // namespace detail

template <class T>
const TypeDescription& DescriptionOf() {
    static const TypeDescription description = detail::MakeDescription<T>();
    return description;
}

const TypeDescription* FindComponentType(std::string_view name);
/// Sorted by name.
std::vector<const TypeDescription*> ComponentTypes();

}  // namespace cw

/// Lets scene files name the type. Once, in the type's source file.
#define REGISTER_COMPONENT(Type) \
    [[maybe_unused]] static const bool Type##IsRegistered = cw::detail::RegisterComponentType(cw::DescriptionOf<Type>())
