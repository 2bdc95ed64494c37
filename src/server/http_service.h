#pragma once

#include <thread>

#include "platform/core/asset_files.h"
#include "server/document_store.h"

namespace httplib {
class Server;
struct Request;
struct Response;
class ContentReader;
}  // namespace httplib

namespace cw {

class GuardedHttpServer;

/// The backend's commands and the object store, over HTTP, on threads of its own. Objects that nobody has uploaded are
/// looked for among the assets in "server_seed/objects"; each of "server_seed/documents/*.json" is added once. The
/// bucket "site" is the server's own: only the seeds are served there.
class HttpService {
public:
    /// Throws when the store cannot be opened or the port is taken. Port 0 stands for any free one.
    HttpService(const Path& dataFolder, const std::string& address, int port);
    ~HttpService();

    int Port() const { return m_port; }

private:
    void AddSeeds();
    void Command(const httplib::Request& request, httplib::Response& response);
    /// Writes the file away as it arrives, so that an upload holds no more than a small buffer.
    void Upload(const httplib::Request& request, httplib::Response& response,
                const httplib::ContentReader& content) const;
    void Download(const httplib::Request& request, httplib::Response& response) const;

    AssetFiles m_assets = AssetFiles::Installed();
    Path m_objects;
    Path m_incoming;  ///< Uploads while they arrive.
    std::unique_ptr<GuardedHttpServer> m_server;
    int m_port;
    DocumentStore m_documents;
    std::thread m_thread;
};

}  // namespace cw
