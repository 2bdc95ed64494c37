#pragma once

#include <map>
#include <memory>
#include <typeindex>

#include "platform/core/result.h"

namespace cw {

/// A shared resource such as a mesh, a material or a sound. Its type loads it by name, on the main thread:
///
///     static Result<Asset<Mesh>> Load(std::string_view name);
///
/// and may let scene files spell one out in place, with `static Asset<Mesh> FromData(const DataNode&)`.
template <class T>
using Asset = std::shared_ptr<T>;

/// Gives everyone who asks for a name the same asset.
class AssetCache {
public:
    template <class T>
    Result<Asset<T>> Load(std::string_view name) {
        const Key key{typeid(T), name};
        if (const auto found = m_loaded.find(key); found != m_loaded.end()) {
            return std::static_pointer_cast<T>(found->second);
        }
        Result<Asset<T>> loaded = T::Load(name);
        if (loaded) m_loaded.emplace(key, std::const_pointer_cast<std::remove_const_t<T>>(*loaded));
        return loaded;
    }

    /// Frees the assets that nothing else holds, and gives the system back the memory that the heap holds free, as
    /// after a level has gone.
    void ReleaseUnused();

private:
    using Key = std::pair<std::type_index, std::string>;

    std::map<Key, std::shared_ptr<void>> m_loaded;
};

}  // namespace cw
