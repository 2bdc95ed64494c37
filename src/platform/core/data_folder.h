#pragma once

#include <cstdlib>

#include "platform/core/files.h"

namespace cw {

/// Where the player's files are kept unless an option says otherwise.
inline Path DefaultDataFolder() {
    if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && *xdg == '/') return Path(xdg) / "chromwall";
    const char* home = std::getenv("HOME");
    return Path(home ? home : ".") / ".local/share/chromwall";
}

}  // namespace cw
