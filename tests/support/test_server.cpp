/*
 * Starts the companion server either inside the test's process or as a child, and in both cases
 * learns the real port only once the server is up.
 */
#include "support/test_server.h"

#include <thread>

#include "platform/scene/settings.h"

namespace cw {

TestServer::TestServer()
    : m_server(*CompanionServer::Start({.dataFolder = m_data.Get(), .port = 0})),
      m_address(fmt::format("127.0.0.1:{}", m_server->Port())) {
    Service<Settings>().Set("Server", m_address);
}

ServerProcess::ServerProcess(const Path& folder, int port)
    : m_process({ProgramFolder() / "chromwall-server", "--data", folder / "server", "--port", std::to_string(port)},
                folder, folder / "server.txt") {
    // Waits for a whole line, so that a half-written port is not parsed while the server runs; an
    // early exit ends the wait too.
    while (!m_process.Output().ends_with('\n') && m_process.IsRunning()) {
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    if (std::sscanf(m_process.Output().c_str(), "Listening on 127.0.0.1:%d", &m_port) != 1) {
        throw std::runtime_error("the server did not start: " + m_process.Output());
    }
}

}  // namespace cw
