#pragma once

#include "platform/core/files.h"

namespace cw {

/// Where the developer recorders keep their files: "Developer" in the data folder.
Path DeveloperFile(std::string_view name);

}  // namespace cw
