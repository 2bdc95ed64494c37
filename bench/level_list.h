#pragma once

#include <string>
#include <vector>

namespace cw {

/// The levels that the phone and the start screen offer, in their order.
std::vector<std::string> ListedLevels();

}  // namespace cw
