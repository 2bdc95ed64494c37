/*
 * Reads whole files, and replaces them by way of a draft. A write goes to a new file in the
 * target's folder, is flushed, and only then renamed over the target, so that other programs see
 * either the old content or the new. Errors of reads and writes come back as results that name the
 * action and the path.
 */
#include "platform/core/files.h"

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <climits>
#include <fstream>

namespace cw {
namespace {

// As a default argument, `errno` is read at the call, before building the message can change it.
Error SystemFailure(std::string_view action, const Path& path, int code = errno) {
    return Failure("cannot {} {}: {}", action, path.string(), std::generic_category().message(code));
}

class Descriptor {
public:
    Descriptor(const Path& path, int flags) : m_number(open(path.c_str(), flags | O_CLOEXEC, 0666)) {}
    Descriptor(const Descriptor&) = delete;
    ~Descriptor() {
        if (m_number >= 0) close(m_number);
    }

    operator int() const { return m_number; }

private:
    int m_number;
};

Result<void> WriteAndFlush(const Path& path, ByteView bytes) {
    const Descriptor file(path, O_WRONLY | O_CREAT | O_TRUNC);
    if (file < 0) return SystemFailure("create", path);
    // A write may take only part of the bytes; the rest goes round again, as does everything after
    // an interruption.
    while (!bytes.empty()) {
        const ssize_t written = write(file, bytes.data(), bytes.size());
        if (written < 0 && errno != EINTR) return SystemFailure("write", path);
        if (written > 0) bytes = bytes.subspan(written);
    }
    // Were the draft renamed before its data is on the disk, a power cut could leave the new name
    // on an incomplete file.
    if (fsync(file) != 0) return SystemFailure("flush", path);
    return {};
}

}  // namespace

Result<Bytes> ReadFile(const Path& path, size_t maxBytes) {
    std::error_code error;
    const uintmax_t size = std::filesystem::file_size(path, error);
    if (error) return SystemFailure("read", path, error.value());
    if (size > maxBytes) return SystemFailure("read", path, EFBIG);

    Bytes bytes(size);
    std::ifstream file(path, std::ios::binary);
    if (!file.read(reinterpret_cast<char*>(bytes.data()), std::ssize(bytes))) return SystemFailure("read", path);
    return bytes;
}

Result<void> WriteFileAtomically(const Path& path, ByteView bytes) {
    const Path folder = path.has_parent_path() ? path.parent_path() : ".";
    std::error_code error;
    std::filesystem::create_directories(folder, error);
    if (error) return SystemFailure("create", folder, error.value());

    // The process number and the counter keep the drafts of several processes and threads apart.
    static std::atomic<unsigned> lastDraft;
    const Path draft = folder / fmt::format(".draft-{}-{}", getpid(), ++lastDraft);
    Result<void> result = WriteAndFlush(draft, bytes);
    if (result && rename(draft.c_str(), path.c_str()) != 0) result = SystemFailure("replace", path);
    if (!result) {
        unlink(draft.c_str());
        return result;
    }

    // Makes the new name survive a power cut. Not every file system can, and the file is whole either way.
    fsync(Descriptor(folder, O_RDONLY | O_DIRECTORY));
    return {};
}

bool IsPlainFileName(std::string_view name) {
    // Unsigned, because the bytes of UTF-8 letters beyond ASCII could otherwise compare as
    // negative and be refused.
    const auto isForbidden = [](unsigned char c) { return c < ' ' || c == '/' || c == '\\'; };
    return !name.empty() && name.size() <= NAME_MAX && name != "." && name != ".." &&
           std::ranges::none_of(name, isForbidden);
}

Path ProgramFolder() {
    return std::filesystem::read_symlink("/proc/self/exe").parent_path();
}

}  // namespace cw
