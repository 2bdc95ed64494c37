// The store's layout, its listings, and pictures.

#include "artwork/storage/headset_storage.h"

#include "artwork/storage/save_folder.h"
#include "platform/core/folders.h"
#include "platform/scene/type_info.h"
#include "platform/ui/image.h"
#include "platform/web/web_request.h"
#include "player/shared/helpers.h"

namespace cw {
namespace {

// Text of nothing but blanks comes out empty: the first search finds nothing, and adding 1 to npos
// wraps to 0, so everything is erased.
std::string Trimmed(std::string text) {
    constexpr const char* Blanks = " \t\r\n";
    text.erase(text.find_last_not_of(Blanks) + 1);
    return text.erase(0, text.find_first_not_of(Blanks));
}

}  // namespace

const Path& CWVR_IO_Android::RootPath() {
    return World::Current().DataFolder();
}

Path CWVR_IO_Android::GetRootSavePath() {
    return RootPath() / "Saves" / Helpers::GetSceneName();
}

// Only a name is made here, no folder. Appending the empty part leaves the path with a trailing
// slash.
Path CWVR_IO_Android::GetNewFilePath() {
    return FreeTimeStampedPath(GetRootSavePath()) / "";
}

void CWVR_IO_Android::OnStart() {
    CleanUpSaves(RootPath());
}

// The store keeps only a weak pointer, so the turn falls free when the caller's shared pointer
// dies. Callers must therefore keep the result in a local for as long as they need the turn. A
// pointer that was never set counts as expired, so the first caller has nobody to wait for.
Task<CWVR_IO_Android::Turn> CWVR_IO_Android::TakeTurn(std::weak_ptr<void>* current) {
    co_await Until([&] { return current->expired(); });
    const Turn turn = std::make_shared<bool>();
    *current = turn;
    co_return turn;
}

// Without a ScenePath this lists the active level, and the level's folder is created if need be. A
// null ValidLevelNames keeps every save, while an empty list removes them all.
std::vector<Path> CWVR_IO_Android::GetSaves(bool latest, const std::vector<std::string>* ValidLevelNames,
                                            std::optional<std::string> ScenePath) {
    std::vector<Path> saves =
        Subfolders(EnsureFolder(ScenePath ? RootPath() / "Saves" / *ScenePath : GetRootSavePath()));
    if (latest) std::ranges::reverse(saves);
    if (ValidLevelNames) {
        // The match is on the last part of the save's path, in full and with case: "Subway" keeps
        // a folder named Subway, not Subway2.
        std::erase_if(
            saves, [&](const Path& save) { return !std::ranges::count(*ValidLevelNames, save.filename().native()); });
    }
    return saves;
}

// Unlike GetSaves, this does not ask for the folder to be created, and it always reverses the
// listing.
std::vector<Path> CWVR_IO_Android::GetAllArtwork(std::optional<std::string> levelName) {
    const Path folder = RootPath() / "Saves" / levelName.value_or(Scene);
    LogInfo("Getting artwork from path {}", folder.string());
    LogInfo("Directory {} {}", Exists(folder) ? "exists" : "does not exist", folder.string());
    std::vector<Path> saves = Subfolders(folder);
    for (const Path& save : saves) LogInfo("Save {}", save.string());
    std::ranges::reverse(saves);
    return saves;
}

Path CWVR_IO_Android::BundlePath() {
    return EnsureFolder(RootPath() / "Bundle");
}

Task<Asset<Texture>> CWVR_IO_Android::GetOnlineTexture(std::string url, Addresses allowed) {
    constexpr std::string_view FileScheme = "file://";
    url = Trimmed(url);
    if (url.empty()) co_return nullptr;
    if (allowed == Addresses::WebAndFiles && url.starts_with(FileScheme)) {
        co_return co_await LoadPictureFile(url.substr(FileScheme.size()));
    }
    WebResponse answer = co_await WebRequest::Get(url);
    if (answer) co_return co_await DecodePicture(std::move(answer.body), url);
    // Much is asked for before it exists, such as the worn items of a player who has painted none yet.
    if (answer.IsAbsent()) {
        LogInfo("There is no picture at {}", url);
    } else {
        LogWarning("{}: {}", url, answer.error);
    }
    co_return nullptr;
}

void CWVR_IO_Android::LoadTextureIntoImage(const Path& filename, UIImage& image) {
    // A player who steps quickly through the saves must end on the picture of the last.
    if (m_imageLoadTarget == &image) m_imageLoad.Stop();
    m_imageLoadTarget = image;
    m_imageLoad = Run(LoadTextureIntoUIImage(filename, image));
}

// A missing file leaves the image showing what it had, as does one that cannot be decoded.
Routine CWVR_IO_Android::LoadTextureIntoUIImage(Path filename, Ref<UIImage> image) {
    if (Exists(filename)) co_await ShowPictureFile(filename, image);
}

REGISTER_COMPONENT(CWVR_IO_Android);

}  // namespace cw
