#pragma once

#include <memory>

#include "platform/core/files.h"

namespace cw {

class HttpService;
class RoomHost;

struct ServerOptions {
    static constexpr int DefaultPort = 47800;

    Path dataFolder;
    std::string address = "127.0.0.1";
    int port = DefaultPort;  ///< 0 stands for any free one.
};

/// Everything that the game needs of the network, served on threads of its own for as long as this lives: HTTP on TCP,
/// and the rooms on UDP with the same port number.
class CompanionServer {
public:
    static Result<std::unique_ptr<CompanionServer>> Start(const ServerOptions& options);
    ~CompanionServer();

    int Port() const;

private:
    explicit CompanionServer(const ServerOptions& options);

    std::unique_ptr<HttpService> m_http;
    std::unique_ptr<RoomHost> m_rooms;
};

}  // namespace cw
