#include "platform/scene/assets.h"

#include <malloc.h>

namespace cw {

void AssetCache::ReleaseUnused() {
    // Freeing a material can leave its textures unused in turn.
    while (std::erase_if(m_loaded, [](const auto& entry) { return entry.second.use_count() == 1; }) > 0) {
    }
    malloc_trim(0);
}

}  // namespace cw
