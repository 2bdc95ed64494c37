/*
 * Moves finished folders and files into place by a single rename, then flushes the parent folder
 * so that the new name lasts. Callers fill a draft beforehand; publishing puts it where nothing is
 * yet, replacing swaps it with the target. Only the file move has a second way, by copying, for
 * when the first fails.
 */
#include "platform/core/folders.h"

#include <fcntl.h>
#include <unistd.h>

#include <cstdio>

#include "platform/core/log.h"

namespace cw {
namespace {

namespace fs = std::filesystem;

bool Flush(const Path& path) {
    const int descriptor = open(path.c_str(), O_RDONLY | O_CLOEXEC);
    const bool flushed = descriptor >= 0 && fsync(descriptor) == 0;
    if (descriptor >= 0) close(descriptor);
    return flushed;
}

Result<void> Rename(const Path& source, const Path& target, unsigned flags) {
    if (renameat2(AT_FDCWD, source.c_str(), AT_FDCWD, target.c_str(), flags) != 0) {
        return Failure("cannot move {} to {}: {}", source.string(), target.string(),
                       std::generic_category().message(errno));
    }
    // Against a power cut; the move has happened either way.
    Flush(WithoutTrailingSlash(target).parent_path());
    return {};
}

}  // namespace

std::vector<Path> Subfolders(const Path& folder) {
    std::vector<Path> found;
    std::error_code error;
    // An error makes the iterator equal to `end`, so the loop stops and what was found so far is
    // returned.
    for (fs::directory_iterator entry(folder, error), end; entry != end; entry.increment(error)) {
        if (entry->is_directory(error)) found.push_back(entry->path());
    }
    std::ranges::sort(found);
    return found;
}

Path WithoutTrailingSlash(const Path& folder) {
    // "a/b/" has no file name and gives "a/b". Without this step the parent of "a/b/" would come
    // out as "a/b" itself.
    return folder.has_filename() ? folder : folder.parent_path();
}

bool Exists(const Path& path) {
    std::error_code unknown;
    return fs::exists(path, unknown);
}

Result<void> CreateFolders(const Path& folder) {
    std::error_code error;
    fs::create_directories(folder, error);
    if (error) return Failure("cannot create {}: {}", folder.string(), error.message());
    return {};
}

Path EnsureFolder(const Path& folder) {
    if (const Result<void> made = CreateFolders(folder); !made) LogError("{}", made.Message());
    return folder;
}

Result<void> PublishFolder(const Path& draft, const Path& target) {
    if (Result<void> made = CreateFolders(WithoutTrailingSlash(target).parent_path()); !made) return made;
    // A plain rename never replaces a folder that holds anything.
    return Rename(draft, target, 0);
}

Result<void> ReplaceFolder(const Path& draft, const Path& target) {
    std::error_code error;
    // Only `draft` changes here: with a and b in `target` and a new a in `draft`, it ends up with
    // the new a and the old b.
    fs::copy(target, draft, fs::copy_options::recursive | fs::copy_options::skip_existing, error);
    if (error) return Failure("cannot copy from {}: {}", target.string(), error.message());
    // Swaps the two names, so both must exist, on one file system.
    return Rename(draft, target, RENAME_EXCHANGE);
}

Result<void> MoveFileAtomically(const Path& source, const Path& target) {
    // The content must be on the disk before its new name is. Across file systems the rename fails
    // and the copy below takes over, up to the size that `ReadFile` allows by default.
    if (Flush(source) && Rename(source, target, 0)) return {};

    const Result<Bytes> content = ReadFile(source);
    if (!content) return content.GetError();
    if (Result<void> written = WriteFileAtomically(target, *content); !written) return written;
    unlink(source.c_str());
    return {};
}

}  // namespace cw
