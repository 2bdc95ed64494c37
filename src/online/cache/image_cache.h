#pragma once

#include <map>

#include "platform/core/files.h"
#include "platform/scene/component.h"

namespace cw {

/// Pictures from the web kept as files in the folder "cache", with an index from each address to its file, so that an
/// address can be answered with a local file. The index is checked against the folder when the cache starts.
class ImageCache : public Component, public SceneWide<ImageCache> {
public:
    static inline Path m_CacheFoler;
    static inline Path m_CacheDataFile;

    static void Describe(TypeInfo<ImageCache>& type);

    bool IsImageCached(const std::string& imageUrl) const { return m_CachedItems.contains(imageUrl); }
    /// Empty when the address is not cached.
    std::string GetImage(const std::string& url) const;
    /// The local file for the address, fetched first when it is not cached; empty when that fails.
    Task<std::string> Get(std::string url);
    /// Whether the picture was fetched and kept.
    Task<bool> DownloadImage(std::string url);

    Result<void> Save() const;
    Result<void> Load();
    void ValidateFiles();

    /// The file that keeps the picture of `url`: apart from any other address's, whatever their names.
    static Path LocalPathOf(const std::string& url);

private:
    void OnWake() override;

    std::map<std::string, std::string> m_CachedItems;
};

}  // namespace cw
