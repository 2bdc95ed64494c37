/*
 * Finds assets by relative name, first in file sets mounted in memory, then in folders on disk.
 * `Exists` and `Read` share the same two lookups, and `ReadText` and `ReadData` build on `Read`.
 * Mounted sets are held by weak pointers, so a set vanishes from every lookup once its owner lets
 * it go.
 */
#include "platform/core/asset_files.h"

#include <set>

namespace cw {

AssetFiles AssetFiles::Installed() {
    return AssetFiles({ProgramFolder() / "assets", ProgramFolder() / "generated"});
}

bool AssetFiles::Exists(std::string_view name) const {
    return FindMounted(name) || FindOnDisk(name);
}

Result<Bytes> AssetFiles::Read(std::string_view name) const {
    if (const auto mounted = FindMounted(name)) return *mounted;
    if (const auto path = FindOnDisk(name)) return ReadFile(*path);
    return Failure("there is no asset {}", name);
}

Result<std::string> AssetFiles::ReadText(std::string_view name) const {
    const Result<Bytes> bytes = Read(name);
    if (!bytes) return bytes.GetError();
    return std::string(AsText(*bytes));
}

Result<DataNode> AssetFiles::ReadData(std::string_view name) const {
    const Result<Bytes> bytes = Read(name);
    if (!bytes) return bytes.GetError();
    return DataNode::Parse(AsText(*bytes), std::string(name));
}

std::vector<std::string> AssetFiles::List(std::string_view folder, std::string_view extension) const {
    // The set sorts the names and merges those found in several places. "sounds/ui/click.wav"
    // listed for "sounds" and ".wav" gives "ui/click".
    std::set<std::string> names;
    for (const Path& root : m_folders) {
        // With an error code, a missing folder yields an empty walk instead of an exception.
        std::error_code missing;
        for (const auto& entry : std::filesystem::recursive_directory_iterator(root / folder, missing)) {
            Path name = entry.path().lexically_relative(root / folder);
            if (name.extension() == extension) names.insert(name.replace_extension());
        }
    }
    for (const auto& mounted : m_mounted) {
        const auto files = mounted.lock();
        if (!files) continue;
        for (const auto& [file, bytes] : *files) {
            Path name = Path(file).lexically_relative(folder);
            // A file outside `folder` gets a relative path that starts with "..".
            if (*name.begin() != ".." && name.extension() == extension) names.insert(name.replace_extension());
        }
    }
    return {names.begin(), names.end()};
}

void AssetFiles::Mount(const std::shared_ptr<const FileSet>& files) {
    std::erase_if(m_mounted, [](const auto& mounted) { return mounted.expired(); });
    m_mounted.push_back(files);
}

std::shared_ptr<const Bytes> AssetFiles::FindMounted(std::string_view name) const {
    for (const auto& mounted : m_mounted) {
        const auto files = mounted.lock();
        if (!files) continue;
        // The pointer leads to the bytes but shares ownership of the whole set, so they outlive an
        // unmounting.
        if (const auto found = files->find(name); found != files->end()) return {files, &found->second};
    }
    return nullptr;
}

std::optional<Path> AssetFiles::FindOnDisk(std::string_view name) const {
    // Level names arrive from other players and from the backend.
    for (const Path& component : Path(name)) {
        if (!IsPlainFileName(component.native())) return std::nullopt;
    }
    // Folders are tried in order, and the first that holds the file wins.
    for (const Path& folder : m_folders) {
        std::error_code missing;
        if (std::filesystem::is_regular_file(folder / name, missing)) return folder / name;
    }
    return std::nullopt;
}

}  // namespace cw
