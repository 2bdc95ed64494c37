/*
 * Names save folders by time, moves downloaded artworks in among the saves, and deletes saves.
 * Adopting and deleting both work by moving a whole folder: a download goes to its level's list,
 * and a deleted save goes to scratch space, to be discarded in the background.
 */
#include "artwork/storage/save_folder.h"

#include <fmt/chrono.h>

#include "platform/core/folders.h"
#include "platform/scene/scratch_space.h"

namespace cw {
namespace {

namespace fs = std::filesystem;

constexpr std::string_view LevelsWithDownloads[] = {
    "Rooftops",
    "CustomizeSpraycan",
    "CustomizeMask",
    "CustomizeBaseballCap",
    "Cinema",
    "TopDogAutoRepair",
    "Subway",
    "Underpass",
    "BullShippingDepot",
    "StorageRoom",
    "DivUvaDadare",
    "Train_Gondola",
    "Alleyway",
    "RarizoZuzoz_BattleGround",
    "Train_Gondola_Night",
    "StartScreen",
};

// For Subway, an artwork X goes from Subway/X to Saves/Subway/X. A move that fails does not stop
// the ones after it.
void AdoptDownloads(const Path& downloads, const Path& saves) {
    const std::vector<Path> artworks = Subfolders(downloads);
    if (!artworks.empty()) LogInfo("{}", downloads.string());
    for (const Path& artwork : artworks) {
        const Path target = saves / artwork.filename();
        LogInfo("{}", target.string());
        if (const Result<void> moved = PublishFolder(artwork, target); !moved) LogWarning("{}", moved.Message());
    }
    // The remove call deletes only an empty directory, so a download that could not be moved keeps
    // its folder. The error code keeps either call from throwing.
    std::error_code staysWhileItHoldsAnything;
    if (fs::is_directory(downloads, staysWhileItHoldsAnything)) fs::remove(downloads, staysWhileItHoldsAnything);
}

}  // namespace

// If 14-05-09-PM is taken, 14-05-10-PM is tried next. The extension is part of the test, so only
// names with the same ending compete.
Path FreeTimeStampedPath(const Path& folder, std::string_view extension) {
    for (std::time_t time = std::chrono::system_clock::to_time_t(World::Current().GetClock().CalendarTime());; ++time) {
        const std::tm local = fmt::localtime(time);
        const Path path =
            folder / fmt::format("{:%Y-%m-%d_%H-%M-%S}-{}{}", local, local.tm_hour < 12 ? "AM" : "PM", extension);
        if (!Exists(path)) return path;
    }
}

// Parsing stops after the seconds, so the AM or PM and any extension are ignored. A name that does
// not fit makes strptime return null.
std::string ReadableTimeStamp(const std::string& name) {
    std::tm time{};
    return strptime(name.c_str(), "%Y-%m-%d_%H-%M-%S", &time) ? fmt::format("{:%Y-%m-%d %H:%M}", time) : name;
}

void CleanUpSaves(const Path& root) {
    EnsureFolder(root / "Saves");
    LogInfo("Cleaning up saved items...");
    for (const std::string_view level : LevelsWithDownloads) AdoptDownloads(root / level, root / "Saves" / level);
    LogInfo("Cleaning complete");
}

Result<void> DeleteSave(const Path& folder) {
    const Path bin = Service<ScratchSpace>().NewPath();
    Result<void> moved = PublishFolder(WithoutTrailingSlash(folder), bin);
    if (moved) DiscardInBackground(bin);
    return moved;
}

}  // namespace cw
