#pragma once

#include <map>
#include <memory>

#include "platform/core/data.h"
#include "platform/core/files.h"

namespace cw {

/// Files by their name below the assets folder, such as "scenes/Alleyway.yaml".
using FileSet = std::map<std::string, Bytes, std::less<>>;

/// The game's read-only files: those of mounted bundles first, then those of each folder in turn. Copies are cheap and
/// independent, so a worker job takes one of its own.
class AssetFiles {
public:
    explicit AssetFiles(std::vector<Path> folders) : m_folders(std::move(folders)) {}

    /// The hand-written and the generated assets beside the program.
    static AssetFiles Installed();

    bool Exists(std::string_view name) const;
    Result<Bytes> Read(std::string_view name) const;
    Result<std::string> ReadText(std::string_view name) const;
    Result<DataNode> ReadData(std::string_view name) const;

    /// The files in and below `folder` that end in `extension`, sorted, each without the folder and the extension.
    std::vector<std::string> List(std::string_view folder, std::string_view extension) const;

    /// The files stay readable for as long as the caller keeps them.
    void Mount(const std::shared_ptr<const FileSet>& files);

private:
    std::shared_ptr<const Bytes> FindMounted(std::string_view name) const;
    std::optional<Path> FindOnDisk(std::string_view name) const;

    std::vector<Path> m_folders;
    std::vector<std::weak_ptr<const FileSet>> m_mounted;
};

}  // namespace cw
