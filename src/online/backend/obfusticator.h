#pragma once

#include <array>

#include "platform/scene/world.h"

namespace cw {

/// Keeps the backend's addresses, which come from the settings, in scrambled form. That keeps them out of a casual look
/// at the game's memory; it is no protection.
class Obfusticator : public System {
public:
    enum class Commands { get, set, replace, ping, request_access, check_access, upload, remove };

    Obfusticator();

    static std::string fullPath(Commands cmd);

    std::string obfusticate(std::string_view plain) const;
    /// Empty for a text that is not made of whole groups of hexadecimal digits.
    std::string unfusticate(std::string_view scrambled) const;

private:
    static constexpr size_t chunky = 4;

    std::string junkTrunk;  ///< The alphabet, without the characters at its end that are never used.
    std::string fqdn;
    std::string basePath;
    std::array<std::string, 8> stuff;
};

}  // namespace cw
