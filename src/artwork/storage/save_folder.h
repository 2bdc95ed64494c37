#pragma once

#include "platform/core/files.h"

namespace cw {

/// What a saved artwork's folder holds.
namespace SaveFile {
inline constexpr const char* Paint = "Paint.png";
inline constexpr const char* Mask = "Paint_Mask.png";
inline constexpr const char* Thumbnail = "Thumbnail.jpg";
inline constexpr const char* Snapshot = "Snapshot.png";
inline constexpr const char* Replay = "replay_data.aper";
// Older saves only.
inline constexpr const char* RawPaint = "Paint.ape";
inline constexpr const char* RawMask = "Paint_Mask.ape";
}  // namespace SaveFile

/// `folder`/TIME`extension`, named by the local time, such as 2019-03-07_14-05-09-PM, or by the next second that no
/// file there has taken.
Path FreeTimeStampedPath(const Path& folder, std::string_view extension = {});

/// "2019-03-07 14:05" for such a name; any other as it is.
std::string ReadableTimeStamp(const std::string& name);

/// Moves downloaded artworks from `root`/LEVEL to `root`/Saves/LEVEL. What cannot be moved is logged and stays.
void CleanUpSaves(const Path& root);

/// The folder is there whole, or else gone from the listing at once.
Result<void> DeleteSave(const Path& folder);

}  // namespace cw
