#pragma once

// Whole folders that appear, change and go in one step. Everything here is safe on any thread.

#include "platform/core/files.h"

namespace cw {

/// Sorted by name; empty when `folder` cannot be listed.
std::vector<Path> Subfolders(const Path& folder);

/// Without a trailing separator, so that `filename()` is the folder's name.
Path WithoutTrailingSlash(const Path& folder);

/// False too where that cannot be told.
bool Exists(const Path& path);

Result<void> CreateFolders(const Path& folder);
/// The same for a caller that goes on regardless: a failure is logged. Gives `folder` back.
Path EnsureFolder(const Path& folder);

/// Renames a finished folder into a place where there is none yet, on the same file system.
Result<void> PublishFolder(const Path& draft, const Path& target);

/// Makes `target` what `draft` is, plus those of its own files that `draft` lacks. Whatever happens, even a kill,
/// `target` is wholly old or wholly new. Afterwards `draft` holds the old one.
Result<void> ReplaceFolder(const Path& draft, const Path& target);

/// Moves a file onto `target` in one step, across file systems too. A failure leaves both as they were.
Result<void> MoveFileAtomically(const Path& source, const Path& target);

}  // namespace cw
