#pragma once

// Everything here is safe on any thread.

#include <cstddef>
#include <filesystem>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/result.h"

namespace cw {

using Path = std::filesystem::path;
using Bytes = std::vector<std::byte>;
using ByteView = std::span<const std::byte>;

inline ByteView AsBytes(std::string_view text) {
    return std::as_bytes(std::span(text));
}

inline std::string_view AsText(ByteView bytes) {
    return {reinterpret_cast<const char*>(bytes.data()), bytes.size()};
}

/// Refuses a file of more than `maxBytes` before taking memory for it.
Result<Bytes> ReadFile(const Path& path, size_t maxBytes = size_t{1} << 30);

/// Replaces `path` with `bytes`, or leaves it as it was: never a partial file. Makes the folders on the way.
Result<void> WriteFileAtomically(const Path& path, ByteView bytes);

/// Whether `name` is one ordinary path component, which cannot lead out of the folder that it is joined to.
bool IsPlainFileName(std::string_view name);

/// The folder of the running program.
Path ProgramFolder();

}  // namespace cw
