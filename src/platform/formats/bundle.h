#pragma once

// A content bundle is a level's files packed into one: "CWBUNDLE", the number of files, and then each file's name and
// content, either led by its length. Numbers are 32 bits, little-endian. Everything here is safe on any thread.

#include "platform/core/asset_files.h"

namespace cw {

inline constexpr std::string_view BundleFolder = "bundles";

Bytes PackBundle(const FileSet& files);
Result<FileSet> UnpackBundle(ByteView bytes);

/// Unpacks "bundles/NAME". A name that is more than a plain file name is refused.
Result<FileSet> ReadBundle(const AssetFiles& assets, const std::string& name);

/// The name of the bundle's level.
std::optional<std::string> FirstSceneIn(const FileSet& files);

}  // namespace cw
