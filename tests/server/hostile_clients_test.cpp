/*
 * Speaks HTTP over bare sockets to show that clients who stay silent, send very slowly or break
 * off do not keep the server from others, and that a broken upload leaves nothing behind. A
 * Connection binds itself to a chosen loopback address before it connects, so a test can play
 * several clients against the bounds the server sets per address. It gathers what arrives in one
 * string and remembers once the other end has closed, and the tests poll it against deadlines.
 */
#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <thread>

#include "server/guarded_http_server.h"
#include "support/test_server.h"

namespace cw {
namespace {

using namespace std::chrono_literals;
using Clock = std::chrono::steady_clock;

// The server answers an honest request within a second however others behave; a busy machine may take longer.
constexpr auto HonestWait = 5s;

/// A TCP connection to the server on loopback from `from`: each address of 127.0.0.0/8 is another client to it.
class Connection {
public:
    // Port 0 in the bind lets the system pick a free local port; the same structure is then filled
    // again with the server's address for the connect. SOCK_CLOEXEC keeps the socket from being
    // inherited by programs the test starts, which would hold the connection open after close().
    Connection(const char* from, int port) : m_socket(socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0)) {
        sockaddr_in address{.sin_family = AF_INET, .sin_port = 0, .sin_addr = {}, .sin_zero = {}};
        inet_pton(AF_INET, from, &address.sin_addr);
        EXPECT_EQ(bind(m_socket, reinterpret_cast<sockaddr*>(&address), sizeof address), 0);
        address.sin_port = htons(uint16_t(port));
        inet_pton(AF_INET, "127.0.0.1", &address.sin_addr);
        EXPECT_EQ(connect(m_socket, reinterpret_cast<sockaddr*>(&address), sizeof address), 0);
    }
    // A copy would close the same descriptor twice.
    Connection(const Connection&) = delete;
    ~Connection() { close(m_socket); }

    /// False once the server has closed the connection.
    bool Send(std::string_view bytes) {
        while (!bytes.empty()) {
            // Without MSG_NOSIGNAL, writing to a connection the server has closed would raise
            // SIGPIPE and end the test program. A call may take only part of the bytes, hence the
            // loop.
            const ssize_t sent = send(m_socket, bytes.data(), bytes.size(), MSG_NOSIGNAL);
            if (sent <= 0) return false;
            bytes.remove_prefix(size_t(sent));
        }
        return true;
    }

    /// What arrives until the server closes the connection, or until `until`.
    std::string Receive(Clock::time_point until) {
        for (char buffer[4096];;) {
            // Worked out anew in every round, so that `until` bounds the whole wait and not the
            // pause between two pieces.
            const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(until - Clock::now());
            pollfd watched{.fd = m_socket, .events = POLLIN, .revents = 0};
            // A negative timeout would make poll wait for ever, so it is held at 0, which still
            // picks up what has already arrived.
            if (m_closed || poll(&watched, 1, int(std::max(left, 0ms).count())) <= 0) return m_received;
            const ssize_t received = recv(m_socket, buffer, sizeof buffer, 0);
            // An orderly close gives 0 and a reset gives -1; both count as closed. What came
            // before stays in m_received, so a later call returns everything since the connection
            // opened.
            if (received <= 0) {
                m_closed = true;
                return m_received;
            }
            m_received.append(buffer, size_t(received));
        }
    }

    bool IsClosed() {
        // The end of a connection only shows once the bytes ahead of it are read, so this reads
        // without waiting until nothing is left.
        Receive(Clock::now());
        return m_closed;
    }

private:
    int m_socket;
    std::string m_received;
    bool m_closed = false;
};

// Returns when the server closes the connection, or else after all of HonestWait, with whatever
// has arrived by then.
std::string Exchange(int port, std::string_view request) {
    Connection connection("127.0.0.1", port);
    connection.Send(request);
    return connection.Receive(Clock::now() + HonestWait);
}

constexpr std::string_view Ping = "POST /api/ping HTTP/1.1\r\nHost: x\r\nContent-Length: 2\r\n\r\n{}";

TEST(HttpService, AnswersHonestPlayersWhileOthersHoldConnectionsOpen) {
    const TempFolder folder;
    const auto server = *CompanionServer::Start({.dataFolder = folder.Get(), .port = 0});
    const int port = server->Port();
    std::vector<std::unique_ptr<Connection>> silent, dribbling;
    for (int n = 0; n < 200; ++n) silent.push_back(std::make_unique<Connection>("127.0.0.2", port));
    for (int n = 0; n < 14; ++n) {
        dribbling.push_back(std::make_unique<Connection>("127.0.0.3", port));
        // The header never gets its closing blank line, so the server goes on waiting for the rest
        // of the request.
        dribbling.back()->Send("POST /api/ping HTTP/1.1\r\n");
    }

    EXPECT_THAT(Exchange(port, Ping), testing::StartsWith("HTTP/1.1 200"));

    // One moment shared by all 200 connections, so that checking them takes about a second in all
    // and not a second each.
    const auto told = Clock::now() + 1s;
    const auto busy = std::ranges::count_if(
        silent, [&](const auto& connection) { return connection->Receive(told).starts_with("HTTP/1.1 503"); });
    EXPECT_GE(busy, 200 - GuardedHttpServer::MaxConnectionsPerAddress) << "an address past its bound is told at once";

    // Ten bytes a second never let a read time out; the request as a whole is still cut off.
    const auto cutOff = Clock::now() + std::chrono::seconds(GuardedHttpServer::ArrivalSeconds) + HonestWait;
    while (Clock::now() < cutOff && !std::ranges::all_of(dribbling, [](const auto& c) { return c->IsClosed(); })) {
        // The result of Send is ignored, since connections are expected to close during this loop.
        for (const auto& connection : dribbling) connection->Send("X");
        std::this_thread::sleep_for(100ms);
    }
    EXPECT_TRUE(std::ranges::all_of(dribbling, [](const auto& connection) { return connection->IsClosed(); }));
    EXPECT_THAT(Exchange(port, Ping), testing::StartsWith("HTTP/1.1 200"));
}

TEST(HttpService, WritesAnUploadAwayAsItComesAndKeepsNothingOfOneCutShort) {
    const TempFolder folder;
    const Path store = folder / "server";
    auto server = std::make_unique<ServerProcess>(folder.Get());
    // Plants a draft such as a killed server leaves; only the restart further down is expected to
    // clear it.
    ASSERT_TRUE(WriteFileAtomically(store / "objects/art/.draft-77-1", AsBytes("half a file")));

    const std::string_view partHeader =
        "--cut\r\nContent-Disposition: form-data; name=\"file\"; filename=\"file.dat\"\r\n"
        "Content-Type: application/octet-stream\r\n\r\n";
    // Announces 50 MiB but sends 4 MiB, so the upload stays unfinished for as long as the
    // connection is open.
    constexpr size_t Declared = 50 << 20, Sent = 4 << 20;
    Connection uploading("127.0.0.1", server->Port());
    uploading.Send(
        fmt::format("POST /api/upload HTTP/1.1\r\nHost: x\r\nContent-Type: multipart/form-data; "
                    "boundary=cut\r\nContent-Length: {}\r\n\r\n{}",
                    Declared, partHeader));
    uploading.Send(std::string(Sent, 'p'));
    const auto arrivedBytes = [&] {
        // With an error code the iterator over a missing folder is simply empty, so the sum is 0
        // and nothing is thrown.
        std::error_code error;
        uintmax_t bytes = 0;
        for (const auto& entry : std::filesystem::directory_iterator(store / "incoming", error)) {
            bytes += entry.file_size();
        }
        return bytes;
    };
    // The form's reader holds back what may be the start of the boundary that ends the file.
    constexpr size_t HeldBack = 64;
    // Done once at least 4194304 - 64 = 4194240 bytes are on disk, or when the wait runs out; the
    // check after the loop decides which it was.
    for (const auto until = Clock::now() + HonestWait; arrivedBytes() + HeldBack < Sent && Clock::now() < until;) {
        std::this_thread::sleep_for(10ms);
    }
    EXPECT_GE(arrivedBytes() + HeldBack, Sent) << "what has come is on disk, not in memory";

    server->Kill();
    // Starts on the same data folder with no port named, which is why the requests below ask for
    // the port again.
    server = std::make_unique<ServerProcess>(folder.Get());
    EXPECT_EQ(arrivedBytes(), 0u);
    EXPECT_FALSE(std::filesystem::exists(store / "objects/art/.draft-77-1")) << "a start clears what a kill left";
    for (const std::string_view object : {"/art/.draft-77-1", "/art/piece.png"}) {
        const std::string answer = Exchange(server->Port(), fmt::format("GET {} HTTP/1.1\r\nHost: x\r\n\r\n", object));
        EXPECT_THAT(answer, testing::StartsWith("HTTP/1.1 4")) << object;
    }
}

}  // namespace
}  // namespace cw
