/*
 * Binds the port, opens the document store, clears what an earlier run left half written, adds the
 * seeds and registers the routes before a thread begins to serve them. A request first passes a
 * check on its declared length, then reaches the handler its path selects. Handlers refuse by
 * throwing a Refusal, which the exception handler turns into a status and a line of text. Document
 * commands go to the store; an upload is written to the incoming folder and renamed among the
 * objects; a download looks there and then among the seeds. Handlers may run on several threads at
 * once.
 */
#include "server/http_service.h"

#include <fcntl.h>
#include <unistd.h>

#include <atomic>
#include <charconv>

#include "platform/core/log.h"
#include "server/guarded_http_server.h"
#include "server/log_text.h"
#include "server/radio_stations.h"

namespace cw {
namespace {

constexpr size_t LargestCommandBytes = 256 << 10;
constexpr size_t LargestUploadBytes = 96 << 20;
constexpr int64_t MostDocumentsAnswered = 1000;
// In bytes. Upload holds its text fields to this while they arrive, and ObjectPath applies it to
// the finished name, for downloads too.
constexpr size_t LongestObjectName = 1024;
/// Its files are the server's own, read by every game: no client may replace them.
constexpr std::string_view ServerBucket = "site";
/// What a kill during a write of the store's used to leave beside the file.
constexpr std::string_view DraftPrefix = ".draft-";

/// The client's mistake.
struct Refusal {
    // Sent to the client together with `reason`. The struct has no std::exception base, so Answer
    // needs a catch of its own for it.
    int status;
    std::string reason;
};

// Tells an absent member from a wrong one: absent gives nullptr, so the caller may choose a
// default, while a value of another kind is refused with 400.
template <class T>
const T* Member(const JsonObject& body, std::string_view key) {
    const Json* value = body.Find(key);
    if (value && !value->As<T>()) throw Refusal{400, fmt::format("'{}' is of the wrong kind", key)};
    return value ? value->As<T>() : nullptr;
}

// The reference points into `body`, which must therefore outlive it; Command keeps the parsed JSON
// until the answer is sent.
template <class T>
const T& Required(const JsonObject& body, std::string_view key) {
    if (const T* value = Member<T>(body, key)) return *value;
    throw Refusal{400, fmt::format("'{}' is missing", key)};
}

// Absent numbers count as 0, and a limit of 0 means the largest page: no limit gives 1000
// documents, 20 gives 20, and 5000 gives 1000. For 'order' just the sign matters.
DocumentStore::Page ReadPage(const JsonObject& body) {
    const auto number = [&](std::string_view key) {
        const int64_t* value = Member<int64_t>(body, key);
        return value ? *value : 0;
    };
    const int64_t skip = number("skip"), limit = number("limit");
    if (skip < 0 || limit < 0) throw Refusal{400, "'skip' and 'limit' cannot be negative"};
    return {skip, limit == 0 ? MostDocumentsAnswered : std::min(limit, MostDocumentsAnswered), number("order") < 0};
}

/// Whether `text` holds an integer that a document cannot keep exactly: it would come back as another number.
bool HasIntegerBeyond64Bits(std::string_view text) {
    // Walks the raw text without parsing it. In {"n": 9223372036854775808} the key is passed over
    // as a string, the digits are read as one number, and as that is one past the largest int64_t
    // the answer is true; 9223372036854775807 still fits.
    for (size_t at = 0; at < text.size(); ++at) {
        if (text[at] == '"') {
            // Digits inside strings do not count. A backslash skips the character after it, so an
            // escaped quote does not end the string.
            for (++at; at < text.size() && text[at] != '"'; ++at) at += text[at] == '\\';
            continue;
        }
        if (text[at] != '-' && !std::isdigit(static_cast<unsigned char>(text[at]))) continue;
        const size_t end = std::min(text.find_first_not_of("0123456789+-.eE", at), text.size());
        const std::string_view number = text.substr(at, end - at);
        // The loop's own step then lands on the first character after the number.
        at = end - 1;
        // A number with a fraction or an exponent, such as 1e30, is no integer here and passes.
        if (number.find_first_of(".eE") != std::string_view::npos) continue;
        int64_t value = 0;
        if (std::from_chars(number.data(), number.data() + number.size(), value).ec == std::errc::result_out_of_range) {
            return true;
        }
    }
    return false;
}

/// The object's place below the store's folder.
Path ObjectPath(const std::string& bucket, const std::string& name) {
    // Applied to each component of the name, so "a/b.png" is tested as "a" and "b.png". A
    // component with the draft prefix is refused because ClearPartialFiles would delete such a
    // file at the next start.
    const auto isPlain = [](const Path& component) {
        return IsPlainFileName(component.native()) && !component.native().starts_with(DraftPrefix);
    };
    if (!IsPlainFileName(bucket) || name.empty() || name.size() > LongestObjectName ||
        !std::ranges::all_of(Path(name), isPlain)) {
        throw Refusal{400, "that is no name for an object"};
    }
    return Path(bucket) / name;
}

// The extension is compared exactly, case included: "a.png" is an image, while "a.PNG" goes out as
// plain bytes.
const char* ContentType(const Path& file) {
    const std::pair<std::string_view, const char*> known[] = {
        {".png", "image/png"}, {".jpg", "image/jpeg"}, {".txt", "text/plain; charset=utf-8"}};
    for (const auto& [extension, type] : known) {
        if (file.extension() == extension) return type;
    }
    return "application/octet-stream";
}

// Rethrows to find out the type. A refusal's reason is meant for the client; the text of any other
// std::exception goes to the log, and the client sees a bare 500.
void Answer(const httplib::Request& request, httplib::Response& response, std::exception_ptr thrown) {
    try {
        std::rethrow_exception(thrown);
    } catch (const Refusal& refusal) {
        response.status = refusal.status;
        response.set_content(refusal.reason, "text/plain");
    } catch (const std::exception& error) {
        LogError("The server failed on {}: {}", ForLog(request.path), error.what());
        response.status = 500;
    }
}

/// A file that arrives a piece at a time, away from the store, and takes its place there only once it is whole.
class Arrival {
public:
    explicit Arrival(const Path& folder) {
        static std::atomic<unsigned> lastArrival;
        std::filesystem::create_directories(folder);
        // The counter is shared by the whole process and atomic, so uploads arriving at once get
        // different files. It starts again at 1 with each run, which works because the folder is
        // emptied at the start.
        m_path = folder / std::to_string(++lastArrival);
        m_file = open(m_path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0666);
        if (m_file < 0) throw std::runtime_error("cannot create " + m_path.string());
    }
    Arrival(const Arrival&) = delete;
    ~Arrival() {
        // Closes the file in either case, but deletes it unless Place has renamed it. Every
        // refusal or exception during an upload thus cleans up after itself.
        if (m_file >= 0) close(m_file);
        if (!m_placed) unlink(m_path.c_str());
    }

    // One write may take fewer bytes than asked, so it goes on from where the last one ended. An
    // interrupted call is tried again; another error ends it with false, which makes Upload refuse
    // the form.
    bool Write(const char* bytes, size_t size) {
        while (size > 0) {
            const ssize_t written = write(m_file, bytes, size);
            if (written < 0 && errno != EINTR) return false;
            if (written > 0) bytes += written, size -= size_t(written);
        }
        return true;
    }

    /// Durably, as the store's other writes are.
    void Place(const Path& file) {
        const Path folder = file.parent_path();
        std::filesystem::create_directories(folder);
        // The contents are flushed before the rename, so that after a power loss the final name
        // does not stand for data that never reached the disk. The rename replaces an older object
        // in one step: a reader finds the old file or the new one, not a mixture.
        if (fsync(m_file) != 0 || rename(m_path.c_str(), file.c_str()) != 0) {
            throw std::runtime_error("cannot store " + file.string());
        }
        m_placed = true;
        // The rename itself is an entry in the folder, which needs a flush of its own to last.
        if (const int opened = open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC); opened >= 0) {
            fsync(opened);
            close(opened);
        }
    }

private:
    Path m_path;
    int m_file = -1;
    bool m_placed = false;
};

/// What a kill left: uploads that had not all arrived, and the drafts of writes that had not ended.
void ClearPartialFiles(const Path& incoming, const Path& objects) {
    std::filesystem::remove_all(incoming);
    std::error_code error;
    std::vector<Path> drafts;
    // A store without an objects folder yet sets `error`, and the loop ends before its first step.
    for (auto entry = std::filesystem::recursive_directory_iterator(objects, error);
         !error && entry != std::filesystem::recursive_directory_iterator(); entry.increment(error)) {
        if (entry->is_regular_file() && entry->path().filename().native().starts_with(DraftPrefix)) {
            drafts.push_back(entry->path());
        }
    }
    // Removed after the walk, since deleting entries while iterating leaves it unspecified what
    // the iterator still sees.
    for (const Path& draft : drafts) std::filesystem::remove(draft, error);
}

// Runs among the constructor's initializers, where `m_port` comes before `m_documents`: when the
// port cannot be had, this throws before the database is opened or a partial file is cleared.
int Listen(GuardedHttpServer& server, const std::string& address, int port) {
    const int bound = server.Bind(address, port);
    if (bound < 0) throw std::runtime_error(fmt::format("cannot listen on {}:{}", address, port));
    return bound;
}

}  // namespace

HttpService::HttpService(const Path& dataFolder, const std::string& address, int port)
    : m_objects(dataFolder / "objects"),
      m_incoming(dataFolder / "incoming"),
      m_server(std::make_unique<GuardedHttpServer>()),
      m_port(Listen(*m_server, address, port)),
      m_documents(dataFolder / "documents.sqlite") {
    // Must come before the serving thread starts, or it could delete an upload that is just
    // arriving.
    ClearPartialFiles(m_incoming, m_objects);
    AddSeeds();
    m_server->set_tcp_nodelay(true);
    m_server->set_payload_max_length(LargestUploadBytes);
    m_server->set_exception_handler(Answer);
    m_server->set_pre_routing_handler([](const httplib::Request& request, httplib::Response& response) {
        // The limits hold only for a body whose true length is declared. Only an upload's body is written away as it
        // comes; any other is held whole, and so must be small.
        const bool declared =
            !request.has_header("Transfer-Encoding") && !request.has_header("Content-Encoding") &&
            (request.method == "GET" || request.method == "HEAD" || request.has_header("Content-Length"));
        const std::string length = request.get_header_value("Content-Length");
        size_t bytes = 0;
        // A GET without the header leaves `bytes` at 0 and passes as having no body.
        std::from_chars(length.data(), length.data() + length.size(), bytes);
        // A declared length of 300000 is too much for a command, whose limit is 262144, but passes
        // for an upload, whose limit is 100663296.
        const size_t largest = request.path == "/api/upload" ? LargestUploadBytes : LargestCommandBytes;
        if (declared && bytes <= largest) return httplib::Server::HandlerResponse::Unhandled;
        // 411 asks for a declared length, 413 says that the declared one is too large.
        response.status = declared ? 413 : 411;
        return httplib::Server::HandlerResponse::Handled;
    });
    m_server->Post("/api/(get|set|replace|delete)", std::bind_front(&HttpService::Command, this));
    m_server->Post("/api/upload",
                   [this](const httplib::Request& request, httplib::Response& response,
                          const httplib::ContentReader& content) { Upload(request, response, content); });
    m_server->Post("/api/ping", [](const httplib::Request&, httplib::Response& response) {
        response.set_content("{}", "application/json");
    });
    // Needs the port that was really bound, since `port` may be 0. It also has to precede the
    // route below: httplib takes the first pattern that matches, and "/radio/NAME" would match
    // that one as an object in a bucket "radio".
    AddStations(*m_server, m_documents, m_assets, address, m_port);
    m_server->Get("/([^/]+)/(.+)", std::bind_front(&HttpService::Download, this));

    m_thread = std::thread([this] { m_server->listen_after_bind(); });
    // Stopping has no effect before the loop has begun.
    while (!m_server->is_running()) std::this_thread::yield();
}

HttpService::~HttpService() {
    // The handlers use the store and the assets, so the thread is joined before any member is
    // destroyed.
    m_server->stop();
    m_thread.join();
}

void HttpService::AddSeeds() {
    for (const std::string& name : m_assets.List("server_seed/documents", ".json")) {
        // The names come without their extension, and each is handed to the store along with the
        // object its file holds.
        const Json seed = *Json::Parse(*m_assets.ReadText("server_seed/documents/" + name + ".json"));
        m_documents.Seed(name, std::get<JsonObject>(seed.Held()));
    }
}

void HttpService::Command(const httplib::Request& request, httplib::Response& response) {
    // Measures the body that was received, where the check before routing goes by the declared
    // length.
    if (request.body.size() > LargestCommandBytes) throw Refusal{413, "the command is too large"};
    // Looks at the text, because once it is parsed the original digits can no longer be compared.
    if (HasIntegerBeyond64Bits(request.body)) throw Refusal{400, "a number is larger than a document keeps"};
    const Result<Json> parsed = Json::Parse(request.body);
    if (!parsed || !parsed->As<JsonObject>()) throw Refusal{400, "the body is not a JSON object"};
    const JsonObject& body = *parsed->As<JsonObject>();
    const DocumentStore::Collection collection{Required<std::string>(body, "db"),
                                               Required<std::string>(body, "collection")};

    // The route's pattern admits four words, so the last branch below means "delete". A word added
    // to the pattern without a branch here would delete as well.
    const std::string command = request.matches[1];
    Json answer = JsonObject();
    if (command == "get") {
        const JsonObject* filter = Member<JsonObject>(body, "filter");
        answer = m_documents.Get(collection, filter ? *filter : JsonObject(), ReadPage(body));
    } else if (command == "set") {
        m_documents.Insert(collection, Required<JsonObject>(body, "data"));
    } else if (command == "replace") {
        m_documents.Replace(collection, Required<JsonObject>(body, "filter"), Required<JsonObject>(body, "data"));
    } else {
        m_documents.Delete(collection, Required<JsonObject>(body, "filter"));
    }
    response.set_content(answer.Dump(), "application/json");
}

void HttpService::Upload(const httplib::Request& request, httplib::Response& response,
                         const httplib::ContentReader& content) const {
    if (!request.is_multipart_form_data()) throw Refusal{400, "an upload is a form"};
    // Created before the form is read, because the file's bytes may come ahead of the fields that
    // name it. The names are therefore checked at the end.
    Arrival arrival(m_incoming);
    std::string part, bucket, name;
    bool hasFile = false;
    const bool whole = content(
        [&](const httplib::MultipartFormData& header) {
            if (header.name == "file" && hasFile) return false;  // One file to a form, as the client sends it.
            part = header.name;
            // Set by the part's header and not by its bytes, so an empty file is still a file and
            // is stored with no bytes.
            hasFile = hasFile || part == "file";
            return true;
        },
        [&](const char* bytes, size_t size) {
            if (part == "file") return arrival.Write(bytes, size);
            // A field may arrive in several pieces, which are joined here. Parts of other names
            // are read and ignored.
            std::string* field = part == "bucket" ? &bucket : part == "objname" ? &name : nullptr;
            if (field && field->size() + size > LongestObjectName) return false;
            if (field) field->append(bytes, size);
            return true;
        });
    if (!whole) throw Refusal{400, "the form did not arrive whole"};
    for (const auto& [field, present] :
         {std::pair{"file", hasFile}, {"bucket", !bucket.empty()}, {"objname", !name.empty()}}) {
        if (!present) throw Refusal{400, fmt::format("'{}' is missing", field)};
    }
    const Path object = ObjectPath(bucket, name);
    if (bucket == ServerBucket) throw Refusal{403, "the server's own files are not for replacing"};
    const Path file = m_objects / object;
    std::error_code error;
    // Files and folders share one tree. With "a/b" stored, the name "a" is a folder; with "a"
    // stored as a file, "a/b" has a file where it needs a folder. Both are answered 409.
    if (std::filesystem::is_directory(file, error) || error == std::errc::not_a_directory) {
        throw Refusal{409, "another object is in the way of that name"};
    }
    arrival.Place(file);
    response.set_content("{}", "application/json");
}

void HttpService::Download(const httplib::Request& request, httplib::Response& response) const {
    // Holds a download to the same naming rules as an upload, so a name that cannot be stored is
    // answered 400 and not 404.
    const Path object = ObjectPath(request.matches[1], request.matches[2]);
    const std::string seeded = "server_seed/objects" / object;
    // Anything below the server's own bucket came from a client before it was closed to them.
    const bool uploaded =
        request.matches[1].str() != ServerBucket && std::filesystem::is_regular_file(m_objects / object);
    if (!uploaded && !m_assets.Exists(seeded)) throw Refusal{404, "there is no such object"};
    // An uploaded object hides a seed of the same bucket and name.
    const Bytes content = uploaded ? *ReadFile(m_objects / object) : *m_assets.Read(seeded);
    response.set_content(AsText(content).data(), content.size(), ContentType(object));
}

}  // namespace cw
