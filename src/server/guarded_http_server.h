#pragma once

#include <httplib.h>

#include <map>
#include <mutex>

namespace cw {

/// An HTTP server that a few slow or greedy clients cannot take from everyone else: one address holds at most
/// `MaxConnectionsPerAddress` connections at once (the next is answered 503 and closed), a request must arrive within
/// `ArrivalSeconds` plus the time its body takes at `SlowestBytesPerSecond`, and there are threads enough for several
/// such addresses beside the honest players. Each connection carries one request.
class GuardedHttpServer final : public httplib::Server {
public:
    static constexpr int Threads = 128;
    static constexpr int MaxConnectionsPerAddress = 32;
    static constexpr int ArrivalSeconds = 5;
    static constexpr int SlowestBytesPerSecond = 64 << 10;

    GuardedHttpServer();

    /// The port, or -1 when it cannot listen there. Port 0 stands for any free one.
    int Bind(const std::string& address, int port);

private:
    bool process_and_close_socket(socket_t socket) override;
    bool Admit(const std::string& address);
    void Release(const std::string& address);

    std::mutex m_mutex;
    std::map<std::string, int, std::less<>> m_open;  ///< Connections by address.
};

}  // namespace cw
