/*
 * Reads the old list from the web in steps of eight until a page has no line break in it, gathers
 * the artworks in memory, and then creates them in the gallery one after another. Nothing is
 * written before the whole list has been read, so a page that fails leaves the gallery as it was.
 */
#include "online/gallery/legacy_migration.h"

#include "platform/scene/settings.h"
#include "platform/scene/type_info.h"
#include "platform/web/web_request.h"

namespace cw {
namespace {

constexpr int PageStep = 8;
constexpr std::string_view LineBreak = "<br>";
/// The old page names no player's id.
constexpr const char* LegacyUserId = "0";

// Empty parts are kept: "a||b" split at "|" gives "a", "" and "b", and an empty text gives one
// empty part. The parts are views into `text`, which must outlive them.
std::vector<std::string_view> Split(std::string_view text, std::string_view separator) {
    std::vector<std::string_view> parts;
    for (size_t at; (at = text.find(separator)) != std::string_view::npos; text.remove_prefix(at + separator.size())) {
        parts.push_back(text.substr(0, at));
    }
    parts.push_back(text);
    return parts;
}

}  // namespace

void MigrateWordpressPosts::Describe(TypeInfo<MigrateWordpressPosts>& type) {
    type.Field("index", &MigrateWordpressPosts::index);
}

void MigrateWordpressPosts::OnStart() {
    LogInfo("Starting wordpress migration");
    Run(Migrate());
}

bool MigrateWordpressPosts::ReadPage(std::string_view text) {
    for (const std::string_view raw : Split(text, LineBreak)) {
        std::string line(raw);
        std::erase(line, '\n');
        if (line.find('|') == std::string::npos) continue;
        const std::vector<std::string_view> fields = Split(line, "|");
        if (fields.size() < 3) continue;
        const Document artwork{{"Username", fields[0]}, {"Level", fields[1]}, {"Timestamp", fields[2]}};
        // Entries count as the same artwork when all three fields are equal, so pages that overlap
        // add nothing twice.
        if (std::ranges::find(artworkItems, artwork) != artworkItems.end()) {
            LogInfo("Artwork already exists {}", fields[0]);
        } else {
            artworkItems.push_back(artwork);
        }
    }
    index += PageStep;
    return text.find(LineBreak) != std::string_view::npos;
}

Routine MigrateWordpressPosts::Migrate() {
    const std::string page = Service<Settings>().Get("LegacyArtworkListUrl");
    for (bool more = true; more;) {
        const WebResponse answer = co_await WebRequest::Get(page + std::to_string(index));
        // A page that could not be read is not the end of the list: what was collected is incomplete.
        if (!answer) {
            LogError("The migration stops at offset {}, and writes nothing: {}", index, answer.error);
            co_return;
        }
        more = ReadPage(answer.Text());
    }
    LogInfo("Finished wordpress migration");
    LogInfo("{}", artworkItems.size());
    // Goes backwards and awaits each request, so that the artwork listed last is created first.
    for (auto artwork = artworkItems.rbegin(); artwork != artworkItems.rend(); ++artwork) {
        co_await ChromwallMongoDB::CreateArtworkEntry(artwork->Text("Username"), LegacyUserId, artwork->Text("Level"),
                                                      artwork->Text("Timestamp"));
    }
    // Stays false when a page failed, as that path has returned above.
    m_finished = true;
}

REGISTER_COMPONENT(MigrateWordpressPosts);

}  // namespace cw
