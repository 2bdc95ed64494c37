// Sharing an artwork to the gallery, and bringing one back to play on.

#include "artwork/storage/headset_storage.h"
#include "artwork/storage/save_folder.h"
#include "online/backend/backend_client.h"
#include "online/backend/platform_identity.h"
#include "platform/core/folders.h"
#include "platform/core/preferences.h"
#include "platform/formats/image.h"
#include "platform/scene/scene_loader.h"
#include "platform/scene/scratch_space.h"
#include "platform/scene/settings.h"
#include "platform/web/web_request.h"
#include "player/phone/phone_reports.h"

namespace cw {
namespace {

using Commands = Obfusticator::Commands;

std::string ArtworkCollection() {
    return "artwork" + ChromwallMongoDB::CollectionPlatform;
}

/// The triple that names an artwork, in the text form of its members.
Document NameOf(const Document& artwork, bool withUserId) {
    Document name{{"Username", artwork.Text("Username")}};
    if (withUserId) name.Set("UserID", artwork.Text("UserID"));
    name.Set("Level", artwork.Text("Level"));
    name.Set("Timestamp", artwork.Text("Timestamp"));
    return name;
}

/// A name from a document goes into a local path only as one plain folder name, and a level only when it is one.
bool IsPlayableLevel(const std::string& level) {
    return IsPlainFileName(level) && Service<SceneLoader>().Exists(level);
}

/// The last two components of a save folder's path: its level and its own name.
std::pair<std::string, std::string> LevelAndTimestamp(std::string path) {
    std::ranges::replace(path, '\\', '/');
    while (path.ends_with('/')) path.pop_back();
    const Path folder(path);
    return {folder.parent_path().filename().string(), folder.filename().string()};
}

}  // namespace

void ChromwallMongoDB::OnWake() {
    if (AWSUrl.empty()) AWSUrl = Service<Settings>().Get("ArtworkStoreUrl");
}

void ChromwallMongoDB::Share(const std::string& path) {
    const auto [level, timestamp] = LevelAndTimestamp(path);
    LogInfo("{}", level);
    const Path folder = std::filesystem::absolute(Path(path));
    Run(ShareAsync(folder, CWVR_Platform_Base::Username, CWVR_Platform_Base::UniqueID, level, timestamp));
}

Routine ChromwallMongoDB::ShareAsync(Path filepath, std::string username, std::string userID, std::string level,
                                     std::string timestamp) {
    const std::string root = username + "/" + level + "/" + timestamp + "/";
    LogInfo("Uploading artwork {}", filepath.string());
    LockLocalPlayer(true, true);

    const Path paint = filepath / SaveFile::Paint, mask = filepath / SaveFile::Mask,
               thumbnail = filepath / SaveFile::Thumbnail, replay = filepath / "replay.bytes";
    for (const Path& file : {paint, mask, thumbnail}) LogInfo("{}", file.string());
    if (!Exists(paint) || !Exists(mask) || !Exists(thumbnail)) {
        LogError("Trying to share artwork but you dont have all files requried");
        SendPhoneHome();
        LockLocalPlayer(false, true);
        co_return;
    }
    if (username.empty() || userID.empty() || !IsPlayableLevel(level)) {
        LogError("Cannot share {}: the player is not known yet, or it is no level's piece", filepath.string());
        ShowPhonePage("UploadFailed");
        LockLocalPlayer(false, true);
        co_return;
    }

    ShowPhonePage("Uploading");
    const std::string bucket = Service<Settings>().Get("ArtworkBucket");
    // The document goes up last, and only once the gallery can show every file that it names.
    bool shared = co_await Upload(paint, root + SaveFile::Paint, bucket);
    if (shared) shared = co_await Upload(mask, root + SaveFile::Mask, bucket);
    if (shared) shared = co_await Upload(thumbnail, root + SaveFile::Thumbnail, bucket);
    if (shared && Exists(replay)) shared = co_await Upload(replay, root + "replay.bytes", bucket);
    if (shared) shared = co_await CreateArtworkEntry(username, userID, level, timestamp);

    ShowPhonePage(shared ? "UploadComplete" : "UploadFailed");
    LockLocalPlayer(false, true);
}

Task<bool> ChromwallMongoDB::CreateArtworkEntry(std::string username, std::string userid, std::string level,
                                                std::string timestamp) {
    const Document artwork{{"Username", username},   {"Level", level}, {"UserID", userid},
                           {"Timestamp", timestamp}, {"LikeCount", 0}, {"Likes", JsonArray()}};
    const Document body{{"db", "chromwall"}, {"collection", ArtworkCollection()}, {"data", artwork}};
    return Write(Commands::set, body);
}

Task<std::optional<Documents>> ChromwallMongoDB::GetArtworkEntries(int skip, int limit) {
    const Document body{{"db", "chromwall"},    {"collection", ArtworkCollection()},
                        {"filter", Document()}, {"skip", skip},
                        {"limit", limit},       {"order", -1}};
    std::optional<Documents> entries = co_await Query(body, "GetArtworkEntries");
    if (entries) OnGetArtworkEntriesComplete.Raise(*entries);
    co_return entries;
}

Routine ChromwallMongoDB::GetSingleArtwork(std::string username, std::string level, std::string timestamp) {
    const Document filter{{"Username", username}, {"Level", level}, {"Timestamp", timestamp}};
    const Document body{{"db", "chromwall"}, {"collection", ArtworkCollection()}, {"filter", filter}};
    const std::optional<Documents> found = co_await Query(body, "GetSingleArtwork");
    if (found && !found->empty()) OnGetArtworkSingleComplete.Raise(found->front());
}

Task<bool> ChromwallMongoDB::UpdateArtwork(Document artworkData) {
    const Document body{{"db", "chromwall"},
                        {"collection", ArtworkCollection()},
                        {"filter", NameOf(artworkData, false)},
                        {"data", artworkData}};
    return Write(Commands::replace, body);
}

Task<bool> ChromwallMongoDB::DeleteArtwork(Document artworkData) {
    const Document body{
        {"db", "chromwall"}, {"collection", ArtworkCollection()}, {"filter", NameOf(artworkData, true)}};
    LogInfo("{}", Json(body).Dump());
    return Write(Commands::remove, body);
}

std::string ChromwallMongoDB::GetRootUrl(const ArtworkName& artwork) const {
    return AWSUrl + EscapeUrlPath(artwork.Username + "/" + artwork.Level + "/" + artwork.Timestamp + "/");
}

Routine ChromwallMongoDB::DownloadPlayArtworkAsync(ArtworkName artwork) {
    // Names from a document go into a local path; only a level's own folder name and one plain name will do.
    if (!IsPlayableLevel(artwork.Level) || !IsPlainFileName(artwork.Timestamp)) {
        LogError("Not downloading '{}' '{}': that is no artwork of a level", artwork.Level, artwork.Timestamp);
        ShowPhonePage("DownloadFailed");
        co_return;
    }
    LockLocalPlayer(true, false);
    const Path folder = CWVR_IO_Android::RootPath() / artwork.Level / artwork.Timestamp;
    LogInfo("{}", folder.string());
    const std::string base = GetRootUrl(artwork);

    // Gathered aside, so that a failed download leaves nothing in the saves.
    const Path draft = Service<ScratchSpace>().NewPath();
    EnsureFolder(draft);
    for (const char* name : {SaveFile::Paint, SaveFile::Mask, SaveFile::RawPaint, SaveFile::RawMask}) {
        co_await DownloadFile(base + name, draft / name, false);
    }
    co_await DownloadFile(base + SaveFile::Thumbnail, draft / SaveFile::Thumbnail, true);

    const auto has = [&](const char* name) { return Exists(draft / name); };
    const bool playable =
        (has(SaveFile::Paint) && has(SaveFile::Mask)) || (has(SaveFile::RawPaint) && has(SaveFile::RawMask));
    Result<void> kept = playable ? Result<void>() : Failure("neither pair of paint layers came");
    if (kept) kept = co_await StartJob(Exists(folder) ? ReplaceFolder : PublishFolder, draft, folder);
    DiscardInBackground(draft);
    if (!kept) {
        LogError("The artwork could not be downloaded: {}", kept.Message());
        ShowPhonePage("DownloadFailed");
        LockLocalPlayer(false, true);
        co_return;
    }

    Prefs().SetString("AutoLoad", folder.string() + "/");
    Prefs().SetString("LevelName", artwork.Level);
    LockLocalPlayer(false, true);
    Service<SceneLoader>().Load("LoadLevel");
}

Task<bool> ChromwallMongoDB::DownloadFile(std::string url, Path filename, bool isTexture) {
    LogInfo("Downloading texture : {}", url);
    WebResponse answer = co_await WebRequest::Get(url);
    if (!answer) {
        LogInfo("Error while fetching url {}", url);
        co_return false;
    }
    Bytes content = std::move(answer.body);
    if (isTexture) {
        const Result<Bytes> png = co_await StartJob(
            [](const Bytes& file) -> Result<Bytes> {
                const Result<Image> image = DecodeImage(file);
                if (!image) return image.GetError();
                return EncodePng(*image);
            },
            std::move(content));
        if (!png) {
            LogInfo("Error while fetching url {}: {}", url, png.Message());
            co_return false;
        }
        content = *png;
    }
    const Result<void> written = co_await StartJob(WriteFileAtomically, filename, content);
    if (!written) LogError("Cannot write {}: {}", filename.string(), written.Message());
    co_return static_cast<bool>(written);
}

}  // namespace cw
