/*
 * Turns document reads, writes, deletions and file uploads into POST requests to the backend.
 * Awaited reads pass through Query, which parses the answer into documents, and awaited writes
 * through Write, which reduces it to success or failure. Set and Delete bypass both and send
 * without waiting. When the component is destroyed, it also asks for the player's "onlinev2"
 * documents to be deleted.
 */
#include "online/backend/backend_client.h"

#include "online/backend/platform_identity.h"
#include "platform/scene/type_info.h"
#include "platform/web/web_request.h"

namespace cw {
namespace {

using Commands = Obfusticator::Commands;

WebRequest Send(Commands command, const Document& body) {
    return WebRequest::PostJson(Obfusticator::fullPath(command), Json(body).Dump());
}

// GetAsync with its default limit, for instance, gets a body of db, collection, limit 100 and
// filter.
Document Body(const std::string& db, const std::string& collection, std::initializer_list<Document::Member> rest) {
    Document body{{"db", db}, {"collection", collection}};
    for (const auto& [key, value] : rest) body.Set(key, value);
    return body;
}

FormPart Field(std::string name, std::string_view text) {
    // Both AsBytes calls view the same characters, so the two iterators span one range.
    return {std::move(name), Bytes(AsBytes(text).begin(), AsBytes(text).end())};
}

WebRequest SendFile(Bytes content, std::string_view objectName, std::string_view bucket) {
    constexpr std::string_view PngSignature = "\x89PNG\r\n\x1a\n";
    // The type is judged by content, not by name, and before the content is moved into the form. A
    // file of just the eight signature bytes still goes as "file.dat".
    const bool isPng = content.size() > PngSignature.size() && AsText(content).starts_with(PngSignature);
    std::vector<FormPart> form;
    form.push_back({"file", std::move(content), isPng ? "file.png" : "file.dat",
                    isPng ? "image/png" : "application/octet-stream"});
    form.push_back(Field("bucket", bucket));
    form.push_back(Field("objname", objectName));
    return WebRequest::PostForm(Obfusticator::fullPath(Commands::upload), form);
}

}  // namespace

void ChromwallMongoDB::Describe(TypeInfo<ChromwallMongoDB>& type) {
    type.Field("AWSUrl", &ChromwallMongoDB::AWSUrl).Operation("Share", &ChromwallMongoDB::Share);
}

Task<std::optional<Documents>> ChromwallMongoDB::GetAsync(std::string dbname, std::string collectionname,
                                                          Document filter, int, int limit) {
    return Query(Body(dbname, collectionname, {{"limit", limit}, {"filter", filter}}), "GetAsync_" + collectionname);
}

// A failed request and a filter that matches nothing both give an empty list; a caller that must
// tell them apart needs GetAsync.
Task<Documents> ChromwallMongoDB::GetSingle(std::string collection, Document filter) {
    const Document body = Body("chromwall", collection, {{"filter", filter}});
    const std::optional<Documents> answer = co_await Query(body, "GetSingle");
    co_return answer.value_or(Documents());
}

Task<bool> ChromwallMongoDB::SetAsync(std::string db, std::string collection, Document data) {
    return Write(Commands::set, Body(db, collection, {{"data", data}}));
}

Task<bool> ChromwallMongoDB::ReplaceAsync(std::string db, std::string collection, Document filter, Document data) {
    return Write(Commands::replace, Body(db, collection, {{"filter", filter}, {"data", data}}));
}

Task<bool> ChromwallMongoDB::DeleteAsync(std::string db, std::string collection, Document filter) {
    return Write(Commands::remove, Body(db, collection, {{"filter", filter}}));
}

Task<bool> ChromwallMongoDB::Upload(Path filename, std::string objectName, std::string bucket) {
    Result<Bytes> content = co_await StartJob([](const Path& file) { return ReadFile(file); }, filename);
    WebResponse answer;
    if (content) {
        answer = co_await SendFile(std::move(*content), objectName, bucket);
    } else {
        // Nothing is sent for a file that cannot be read; its message takes the place of a request
        // error, so both kinds of failure are reported below.
        answer.error = content.Message();
    }
    if (answer) {
        LogInfo("Finished uploading sucessfully");
    } else {
        LogError(" Error: {}", answer.error);
    }
    co_return static_cast<bool>(answer);
}

// It does not pass through Write, so a failure is not even logged; use SetAsync where the outcome
// matters.
void ChromwallMongoDB::Set(const std::string& db, const std::string& collection, const Document& data) {
    std::ignore = Send(Commands::set, Body(db, collection, {{"data", data}}));
}

void ChromwallMongoDB::Delete(const std::string& db, const std::string& collection, const Document& filter) {
    std::ignore = Send(Commands::remove, Body(db, collection, {{"filter", filter}}));
}

Routine ChromwallMongoDB::MultiplayerRoomRequest(std::string, std::string) {
    LogInfo("FILL IN REQUEST CODE!");
    co_await NextFrame();
}

Routine ChromwallMongoDB::MultiplayerRoomAccess(std::string, std::string, std::function<bool(bool)> callback) {
    LogInfo("FILL IN ROOM ACCESS CODE!");
    co_await NextFrame();
    callback(true);
}

Documents ChromwallMongoDB::StringToListDict(std::string_view text, std::string_view desc) {
    std::string oneLine(text);
    // Only raw line breaks go. An escaped one inside a string is a backslash and an n, and stays.
    std::erase(oneLine, '\n');
    const Result<Json> parsed = Json::Parse(oneLine);
    Documents documents;
    // Text that is not JSON, or not an array, gives an empty list, so Query returns it as an
    // answer without documents and not as a failure.
    if (!parsed || !parsed->As<JsonArray>()) return documents;
    // Nulls are skipped, but any other element that is not an object ends the reading. From
    // [{"a":1},null,5,{"b":2}] only the first object is returned.
    for (const Json& element : *parsed->As<JsonArray>()) {
        if (const Document* document = element.As<Document>()) {
            documents.push_back(*document);
        } else if (!element.IsNull()) {
            LogInfo("*************************** something went wrong with the json read");
            for (const std::string_view line : {desc, {"an element is not an object"}, text}) LogInfo("{}", line);
            break;
        }
    }
    return documents;
}

void ChromwallMongoDB::OnDestroy() {
    // OnDestroy is no coroutine and cannot await, so it uses the call that returns at once.
    Delete("chromwall", "onlinev2", {{"UserID", CWVR_Platform_Base::UniqueID}});
}

// The body and description are taken by value, so that they live in the coroutine while it waits.
// Nothing is returned only when the request itself failed.
Task<std::optional<Documents>> ChromwallMongoDB::Query(Document body, std::string desc) {
    const WebResponse answer = co_await Send(Commands::get, body);
    if (answer) co_return StringToListDict(answer.Text(), desc);
    LogInfo("{} failed: {}", desc, answer.error);
    co_return std::nullopt;
}

Task<bool> ChromwallMongoDB::Write(Commands command, Document body) {
    const WebResponse answer = co_await Send(command, body);
    if (!answer) LogInfo("A write to {} failed: {}", body.Text("collection"), answer.error);
    co_return static_cast<bool>(answer);
}

REGISTER_COMPONENT(ChromwallMongoDB);

}  // namespace cw
