#pragma once

#include <string>
#include <string_view>

namespace cw {

/// `text` from a client as one harmless stretch of a log line: control characters and backslashes are escaped, so
/// that no name can break the line, forge another or steer a terminal.
std::string ForLog(std::string_view text);

}  // namespace cw
