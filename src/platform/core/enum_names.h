#pragma once

// The names of an enumeration's values from 0 to 63, as the compiler knows them. For `enum class` only.

#include <array>
#include <optional>
#include <span>
#include <string_view>
#include <utility>

namespace cw {
namespace detail {

template <auto Value>
consteval std::string_view SpelledName() {
    // Reads "... [with auto Value = Scope::Name; ...]", or "... = (Scope)7; ...]" for a value without a name.
    std::string_view text = __PRETTY_FUNCTION__;
    text.remove_prefix(text.find("Value = "));
    text = text.substr(0, text.find_first_of(";]"));
    text.remove_prefix(text.find_last_of(":) ") + 1);
    return text[0] >= '0' && text[0] <= '9' ? std::string_view() : text;
}

template <class Enum>
inline constexpr auto SpelledNames = []<size_t... Values>(std::index_sequence<Values...>) {
    return std::array{SpelledName<static_cast<Enum>(Values)>()...};
}
(std::make_index_sequence<64>());

}  // namespace detail

/// By value; empty where a value has no name.
template <class Enum>
constexpr std::span<const std::string_view> EnumNames() {
    return detail::SpelledNames<Enum>;
}

template <class Enum>
constexpr std::string_view EnumName(Enum value) {
    const auto index = static_cast<size_t>(value);
    return index < EnumNames<Enum>().size() ? EnumNames<Enum>()[index] : std::string_view();
}

template <class Enum>
constexpr std::optional<Enum> ParseEnum(std::string_view name) {
    for (size_t i = 0; i < EnumNames<Enum>().size() && !name.empty(); ++i) {
        if (EnumNames<Enum>()[i] == name) return static_cast<Enum>(i);
    }
    return std::nullopt;
}

}  // namespace cw
