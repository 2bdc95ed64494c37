/*
 * Holds one value in a `std::any`, brought to a common form on the way in so that it can be found
 * again by exact type. Text is kept as `std::string`, a pointer to any kind of component as
 * `Ref<Component>`, and a plain value as it is. `As` follows the same mapping backwards, so the
 * two must change together.
 */
#pragma once

#include <any>
#include <string>

#include "platform/core/ref.h"

namespace cw {

class Component;

/// The one value that a message or a bound control may carry.
class Argument {
public:
    Argument() = default;

    template <class T>
    Argument(const T& value) {
        if constexpr (std::is_convertible_v<T, std::string_view>) {
            m_value = std::string(value);
        } else if constexpr (std::is_pointer_v<T>) {
            using Target = std::remove_pointer_t<T>;
            m_value = Ref<std::conditional_t<std::is_base_of_v<Component, Target>, Component, Target>>(value);
        } else {
            m_value = value;
        }
    }

    template <class T>
    Argument(const Ref<T>& target) : Argument(target.Get()) {}

    /// The value as a parameter of type `T`. Throws when it is of another kind.
    template <class T>
    T As() const {
        // The view points into this argument's own string and must not outlive it.
        if constexpr (std::is_same_v<T, std::string_view>) {
            return Stored<std::string>();
        } else if constexpr (std::is_pointer_v<T>) {
            using Target = std::remove_cv_t<std::remove_pointer_t<T>>;
            if constexpr (std::is_base_of_v<Component, Target>) {
                // A component of another class gives null here, not an exception.
                return dynamic_cast<T>(Stored<Ref<Component>>().Get());
            } else {
                return Stored<Ref<Target>>();
            }
        } else if constexpr (requires(T ref) { T(ref.Get()), ref.operator->(); }) {
            return As<decltype(std::declval<T>().Get())>();
        } else {
            return Stored<T>();
        }
    }

private:
    template <class T>
    const T& Stored() const {
        // The match is exact: a stored int asked for as a float throws.
        if (const T* value = std::any_cast<T>(&m_value)) return *value;
        ThrowMismatch(typeid(T));
    }

    [[noreturn]] void ThrowMismatch(const std::type_info& wanted) const;

    std::any m_value;
};

}  // namespace cw
