#pragma once

#include <thread>

#include "platform/core/asset_files.h"
#include "server/document_store.h"

namespace httplib {
class Server;
struct Request;
struct Response;
}  // namespace httplib

namespace cw {

/// The backend's commands and the object store, over HTTP, on threads of its own. Objects that nobody has uploaded are
/// looked for among the assets in "server_seed/objects"; each of "server_seed/documents/*.json" is added once.
class HttpService {
public:
    /// Throws when the store cannot be opened or the port is taken. Port 0 stands for any free one.
    HttpService(const Path& dataFolder, const std::string& address, int port);
    ~HttpService();

    int Port() const { return m_port; }

private:
    void AddSeeds();
    void Command(const httplib::Request& request, httplib::Response& response);
    void Upload(const httplib::Request& request, httplib::Response& response) const;
    void Download(const httplib::Request& request, httplib::Response& response) const;

    AssetFiles m_assets = AssetFiles::Installed();
    Path m_objects;
    std::unique_ptr<httplib::Server> m_server;
    int m_port;
    DocumentStore m_documents;
    std::thread m_thread;
};

}  // namespace cw
