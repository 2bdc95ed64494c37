#include "server/companion_server.h"

#include "server/http_service.h"
#include "server/room_host.h"

namespace cw {

Result<std::unique_ptr<CompanionServer>> CompanionServer::Start(const ServerOptions& options) {
    // The rooms take the HTTP port's number for UDP, where any free TCP port may be in use already: then another.
    constexpr int TriesOfAnyPort = 8;
    for (int tries = 1;; ++tries) {
        try {
            return std::unique_ptr<CompanionServer>(new CompanionServer(options));
        } catch (const std::exception& error) {
            if (options.port != 0 || tries == TriesOfAnyPort) return Error{error.what()};
        }
    }
}

CompanionServer::CompanionServer(const ServerOptions& options)
    : m_http(std::make_unique<HttpService>(options.dataFolder, options.address, options.port)),
      m_rooms(std::make_unique<RoomHost>(options.address, m_http->Port())) {}

CompanionServer::~CompanionServer() = default;

int CompanionServer::Port() const {
    return m_http->Port();
}

}  // namespace cw
