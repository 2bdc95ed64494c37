#include "server/http_service.h"

#include <httplib.h>

#include "platform/core/log.h"
#include "server/radio_stations.h"

namespace cw {
namespace {

constexpr size_t LargestCommandBytes = 256 << 10;
constexpr size_t LargestUploadBytes = 96 << 20;
constexpr int64_t MostDocumentsAnswered = 1000;
constexpr size_t LongestObjectName = 1024;

/// The client's mistake.
struct Refusal {
    int status;
    std::string reason;
};

template <class T>
const T* Member(const JsonObject& body, std::string_view key) {
    const Json* value = body.Find(key);
    if (value && !value->As<T>()) throw Refusal{400, fmt::format("'{}' is of the wrong kind", key)};
    return value ? value->As<T>() : nullptr;
}

template <class T>
const T& Required(const JsonObject& body, std::string_view key) {
    if (const T* value = Member<T>(body, key)) return *value;
    throw Refusal{400, fmt::format("'{}' is missing", key)};
}

DocumentStore::Page ReadPage(const JsonObject& body) {
    const auto number = [&](std::string_view key) {
        const int64_t* value = Member<int64_t>(body, key);
        return value ? *value : 0;
    };
    const int64_t skip = number("skip"), limit = number("limit");
    if (skip < 0 || limit < 0) throw Refusal{400, "'skip' and 'limit' cannot be negative"};
    return {skip, limit == 0 ? MostDocumentsAnswered : std::min(limit, MostDocumentsAnswered), number("order") < 0};
}

/// The object's place below the store's folder.
Path ObjectPath(const std::string& bucket, const std::string& name) {
    const auto isPlain = [](const Path& component) { return IsPlainFileName(component.native()); };
    if (!IsPlainFileName(bucket) || name.empty() || name.size() > LongestObjectName ||
        !std::ranges::all_of(Path(name), isPlain)) {
        throw Refusal{400, "that is no name for an object"};
    }
    return Path(bucket) / name;
}

const char* ContentType(const Path& file) {
    const std::pair<std::string_view, const char*> known[] = {
        {".png", "image/png"}, {".jpg", "image/jpeg"}, {".txt", "text/plain; charset=utf-8"}};
    for (const auto& [extension, type] : known) {
        if (file.extension() == extension) return type;
    }
    return "application/octet-stream";
}

void Answer(const httplib::Request& request, httplib::Response& response, std::exception_ptr thrown) {
    try {
        std::rethrow_exception(thrown);
    } catch (const Refusal& refusal) {
        response.status = refusal.status;
        response.set_content(refusal.reason, "text/plain");
    } catch (const std::exception& error) {
        LogError("The server failed on {}: {}", request.path, error.what());
        response.status = 500;
    }
}

int Bind(httplib::Server& server, const std::string& address, int port) {
    // The library's own choice would let a second server share the port.
    server.set_socket_options([](int socket) {
        const int on = 1;
        setsockopt(socket, SOL_SOCKET, SO_REUSEADDR, &on, sizeof on);
    });
    const int bound = port == 0 ? server.bind_to_any_port(address) : server.bind_to_port(address, port) ? port : -1;
    if (bound < 0) throw std::runtime_error(fmt::format("cannot listen on {}:{}", address, port));
    return bound;
}

}  // namespace

HttpService::HttpService(const Path& dataFolder, const std::string& address, int port)
    : m_objects(dataFolder / "objects"),
      m_server(std::make_unique<httplib::Server>()),
      m_port(Bind(*m_server, address, port)),
      m_documents(dataFolder / "documents.sqlite") {
    AddSeeds();
    // An idle connection would hold one of the few threads.
    m_server->set_keep_alive_max_count(1);
    m_server->set_tcp_nodelay(true);
    m_server->set_payload_max_length(LargestUploadBytes);
    m_server->set_exception_handler(Answer);
    m_server->set_pre_routing_handler([](const httplib::Request& request, httplib::Response& response) {
        // The limit above holds only for a body whose true length is declared.
        if (!request.has_header("Transfer-Encoding") && !request.has_header("Content-Encoding") &&
            (request.method == "GET" || request.method == "HEAD" || request.has_header("Content-Length"))) {
            return httplib::Server::HandlerResponse::Unhandled;
        }
        response.status = 411;
        return httplib::Server::HandlerResponse::Handled;
    });
    m_server->Post("/api/(get|set|replace|delete)", std::bind_front(&HttpService::Command, this));
    m_server->Post("/api/upload", std::bind_front(&HttpService::Upload, this));
    m_server->Post("/api/ping", [](const httplib::Request&, httplib::Response& response) {
        response.set_content("{}", "application/json");
    });
    AddStations(*m_server, m_documents, m_assets, address, m_port);
    m_server->Get("/([^/]+)/(.+)", std::bind_front(&HttpService::Download, this));

    m_thread = std::thread([this] { m_server->listen_after_bind(); });
    // Stopping has no effect before the loop has begun.
    while (!m_server->is_running()) std::this_thread::yield();
}

HttpService::~HttpService() {
    m_server->stop();
    m_thread.join();
}

void HttpService::AddSeeds() {
    for (const std::string& name : m_assets.List("server_seed/documents", ".json")) {
        const Json seed = *Json::Parse(*m_assets.ReadText("server_seed/documents/" + name + ".json"));
        m_documents.Seed(name, std::get<JsonObject>(seed.Held()));
    }
}

void HttpService::Command(const httplib::Request& request, httplib::Response& response) {
    if (request.body.size() > LargestCommandBytes) throw Refusal{413, "the command is too large"};
    const Result<Json> parsed = Json::Parse(request.body);
    if (!parsed || !parsed->As<JsonObject>()) throw Refusal{400, "the body is not a JSON object"};
    const JsonObject& body = *parsed->As<JsonObject>();
    const DocumentStore::Collection collection{Required<std::string>(body, "db"),
                                               Required<std::string>(body, "collection")};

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

void HttpService::Upload(const httplib::Request& request, httplib::Response& response) const {
    const auto part = [&](const std::string& name) -> const std::string& {
        const auto found = request.files.find(name);
        if (found == request.files.end()) throw Refusal{400, fmt::format("'{}' is missing", name)};
        return found->second.content;
    };
    const Path file = m_objects / ObjectPath(part("bucket"), part("objname"));
    std::error_code error;
    if (std::filesystem::is_directory(file, error) || error == std::errc::not_a_directory) {
        throw Refusal{409, "another object is in the way of that name"};
    }
    WriteFileAtomically(file, AsBytes(part("file"))).OrThrow();
    response.set_content("{}", "application/json");
}

void HttpService::Download(const httplib::Request& request, httplib::Response& response) const {
    const Path object = ObjectPath(request.matches[1], request.matches[2]);
    const std::string seeded = "server_seed/objects" / object;
    const bool uploaded = std::filesystem::is_regular_file(m_objects / object);
    if (!uploaded && !m_assets.Exists(seeded)) throw Refusal{404, "there is no such object"};
    const Bytes content = uploaded ? *ReadFile(m_objects / object) : *m_assets.Read(seeded);
    response.set_content(AsText(content).data(), content.size(), ContentType(object));
}

}  // namespace cw
