#pragma once

#include "server/companion_server.h"
#include "support/process.h"
#include "support/test_world.h"

namespace cw {

/// A companion server inside the test's process, with an empty store, on a free port of loopback. The current world's
/// settings are pointed at it.
class TestServer {
public:
    TestServer();

    void Stop() { m_server.reset(); }
    const Path& DataFolder() const { return m_data.Get(); }
    /// "127.0.0.1:PORT"
    const std::string& Address() const { return m_address; }

private:
    TempFolder m_data;
    std::unique_ptr<CompanionServer> m_server;
    std::string m_address;
};

/// build/chromwall-server, listening by the time this is made.
class ServerProcess {
public:
    /// Its store is `folder`/server. Port 0 stands for any free one.
    explicit ServerProcess(const Path& folder, int port = 0);

    void Kill() { m_process.Kill(); }
    int Port() const { return m_port; }
    std::string Address() const { return fmt::format("127.0.0.1:{}", m_port); }

private:
    Process m_process;
    int m_port = 0;
};

}  // namespace cw
