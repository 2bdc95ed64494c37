#pragma once

#include <string>
#include <string_view>

namespace cw {

/// Takes the first character off UTF-8 text that is not empty. A broken sequence gives U+FFFD.
char32_t TakeCodePoint(std::string_view& text);

/// Capitals for the letters of the game's languages; anything else stays as it is.
std::string ToUpper(std::string_view text);

}  // namespace cw
