/*
 * Gathers level names from the UI template, entry by entry and copy by copy in the order of the
 * file, and throws on an empty result, which would leave callers nothing to measure.
 */
#include "level_list.h"

#include "platform/core/asset_files.h"

namespace cw {

std::vector<std::string> ListedLevels() {
    const DataNode list = *AssetFiles::Installed().ReadData("templates/ui/level_list.yaml");
    std::vector<std::string> levels;
    for (const DataNode& entry : list["overrides"]["Content"]["children"].Items()) {
        for (const DataNode& copy : entry["copies"].Items()) levels.push_back(copy["with"]["level"].As<std::string>());
    }
    if (levels.empty()) throw std::runtime_error("the level list names no level");
    return levels;
}

}  // namespace cw
