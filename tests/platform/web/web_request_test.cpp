/*
 * Runs WebRequest against a small server on a thread of its own and counts how often the client
 * connects. The server drops a set number of connections after reading the request and answers the
 * later ones, which tells a retry from a single attempt.
 */
#include "platform/web/web_request.h"

#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <thread>

#include "support/test_world.h"

namespace cw {
namespace {

/// A server on loopback that reads each request whole and then hangs up without a word on the first few, as a server
/// does with a connection that stayed silent too long, and answers "ok" after that.
class HangingUpServer {
public:
    explicit HangingUpServer(int hangUps) : m_hangUps(hangUps) {
        m_socket = socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in address{.sin_family = AF_INET, .sin_port = 0, .sin_addr = {htonl(INADDR_LOOPBACK)}, .sin_zero = {}};
        bind(m_socket, reinterpret_cast<sockaddr*>(&address), sizeof address);
        listen(m_socket, 8);
        // Port 0 let the system choose a free port, so the real one has to be read back before Url
        // can name it.
        socklen_t length = sizeof address;
        getsockname(m_socket, reinterpret_cast<sockaddr*>(&address), &length);
        m_port = ntohs(address.sin_port);
        m_thread = std::thread([this] { Serve(); });
    }

    ~HangingUpServer() {
        // Closing alone need not wake a thread blocked in accept. The shutdown makes accept fail,
        // which ends Serve and lets join return.
        shutdown(m_socket, SHUT_RDWR);
        close(m_socket);
        m_thread.join();
    }

    std::string Url() const { return "http://127.0.0.1:" + std::to_string(m_port) + "/thing"; }
    int Connections() const { return m_connections; }

private:
    void Serve() {
        // The close in the loop header also runs on `continue`, and that is the whole of a
        // hang-up: closed with nothing sent.
        for (int connection; (connection = accept(m_socket, nullptr, nullptr)) >= 0; close(connection)) {
            std::string request;
            char bytes[4096];
            for (ssize_t count; request.find("\r\n\r\n") == std::string::npos &&
                                (count = recv(connection, bytes, sizeof bytes, 0)) > 0;) {
                request.append(bytes, size_t(count));
            }
            // Counted before anything is sent or closed, so a client that has seen the outcome
            // finds its connection in the count. With one hang-up, 1 <= 1 drops the first and 2 <=
            // 1 lets the second through.
            if (++m_connections <= m_hangUps) continue;
            constexpr std::string_view Answer = "HTTP/1.1 200 OK\r\nContent-Length: 2\r\nConnection: close\r\n\r\nok";
            // Without MSG_NOSIGNAL, a client that has already gone would end the whole test
            // process with SIGPIPE.
            send(connection, Answer.data(), Answer.size(), MSG_NOSIGNAL);
        }
    }

    int m_hangUps;
    int m_socket = -1;
    int m_port = 0;
    std::atomic<int> m_connections = 0;
    std::thread m_thread;
};

TEST(WebRequests, AskOnceMoreWhenTheServerHangsUpWithoutAnAnswerButNeverPostTwice) {
    struct Case {
        bool post;
        int hangUps;
        bool answered;
        int connections;
    };
    // A get tries twice at most, so two hang-ups defeat it. A post stops at one connection,
    // because the server may have acted on it before hanging up.
    for (const Case& expected : {Case{false, 1, true, 2}, {false, 2, false, 2}, {true, 1, false, 1}}) {
        TestWorld world;
        const HangingUpServer server(expected.hangUps);
        WebRequest request = expected.post ? WebRequest::PostJson(server.Url(), "{}") : WebRequest::Get(server.Url());
        ASSERT_TRUE(world.StepUntil([&] { return request.IsDone(); }));
        const WebResponse response = request.await_resume();
        const std::string which = (expected.post ? "a post, " : "a get, ") + std::to_string(expected.hangUps);
        EXPECT_EQ(bool(response), expected.answered) << which << ": " << response.error;
        if (expected.answered) {
            EXPECT_EQ(std::string(response.Text()), "ok") << which;
        }
        EXPECT_EQ(server.Connections(), expected.connections) << which;
    }
}

}  // namespace
}  // namespace cw
