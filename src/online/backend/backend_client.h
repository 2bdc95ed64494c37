#pragma once

#include <optional>

#include "online/backend/obfusticator.h"
#include "platform/formats/json.h"

namespace cw {

using Document = JsonObject;
using Documents = std::vector<Document>;

/// Names a shared artwork to download.
struct ArtworkName {
    std::string Username;
    std::string UserID;
    std::string Level;
    std::string Timestamp;
    std::string Category;
};

/// The one client of the backend: every document and every upload goes through it. Its tasks run as part of the routine
/// that awaits them, and send their request in their first step. Nothing is retried. Give a braced document a name
/// before awaiting a task that takes it (see routine.h).
class ChromwallMongoDB : public Component, public SceneWide<ChromwallMongoDB> {
public:
    /// Names the shared-artwork collection, "artworkQuest".
    static inline std::string CollectionPlatform = "Quest";
    /// Whoever asked for them, every reader hears these.
    static inline Event<const Documents&> OnGetArtworkEntriesComplete;
    static inline Event<const Document&> OnGetArtworkSingleComplete;
    static inline Event<const Documents&> OnGetRecordsRetrieved;

    /// Where the shared artworks are read, ending in "/"; the setting "ArtworkStoreUrl" unless the scene says.
    std::string AWSUrl;

    static void Describe(TypeInfo<ChromwallMongoDB>& type);

    // Shared artworks.
    /// Shares the save folder at `path`, whose parent is named by the level.
    void Share(const std::string& path);
    Routine ShareAsync(Path filepath, std::string username, std::string userID, std::string level,
                       std::string timestamp);
    static Task<bool> CreateArtworkEntry(std::string username, std::string userid, std::string level,
                                         std::string timestamp);
    /// Newest first. Raises `OnGetArtworkEntriesComplete` only for an answer: a failed read is not an empty gallery.
    static Task<std::optional<Documents>> GetArtworkEntries(int skip, int limit);
    static Routine GetSingleArtwork(std::string username, std::string level, std::string timestamp);
    static Task<bool> UpdateArtwork(Document artworkData);
    static Task<bool> DeleteArtwork(Document artworkData);
    void DownloadPlayArtwork(const ArtworkName& artwork) { Run(DownloadPlayArtworkAsync(artwork)); }
    Routine DownloadPlayArtworkAsync(ArtworkName artwork);
    std::string GetRootUrl(const ArtworkName& artwork) const;
    /// Writes nothing unless the whole object came. A texture is stored as PNG.
    static Task<bool> DownloadFile(std::string url, Path filename, bool isTexture);
    static bool IsArtworkAlreadyPosted(std::string_view, std::string_view, std::string_view) { return false; }

    /// Nothing when the request failed. `skip` is not sent.
    static Task<std::optional<Documents>> GetAsync(std::string dbname, std::string collectionname, Document filter = {},
                                                   int skip = 0, int limit = 100);
    /// From the database "chromwall"; empty when the request failed.
    static Task<Documents> GetSingle(std::string collection, Document filter);

    // Each tells whether the backend took it.
    static Task<bool> SetAsync(std::string db, std::string collection, Document data);
    static Task<bool> ReplaceAsync(std::string db, std::string collection, Document filter, Document data);
    static Task<bool> DeleteAsync(std::string db, std::string collection, Document filter);
    static Task<bool> Upload(Path filename, std::string objectName, std::string bucket);

    // These return at once, and nobody hears the answer.
    static void Set(const std::string& db, const std::string& collection, const Document& data);
    static void Delete(const std::string& db, const std::string& collection, const Document& filter);

    static Routine MultiplayerRoomRequest(std::string uniqueID, std::string roomName);
    static Routine MultiplayerRoomAccess(std::string uniqueID, std::string roomName,
                                         std::function<bool(bool)> callback);

    /// The documents of an answer, as far as it makes sense. `desc` names it in the log.
    static Documents StringToListDict(std::string_view text, std::string_view desc);

private:
    void OnWake() override;
    void OnDestroy() override;

    static Task<std::optional<Documents>> Query(Document body, std::string desc);
    static Task<bool> Write(Obfusticator::Commands command, Document body);
};

}  // namespace cw
