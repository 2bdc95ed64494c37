/*
 * Serves HTTP with two limits added to the library's server: how many connections one address may
 * hold open, and how slowly a request may arrive. A connection is counted by address first and
 * refused with a short reply if there are too many. Otherwise one request is served through a
 * stream that keeps the time, and then the socket is closed and the count taken back. The counts
 * are shared by the worker threads under a mutex, while each stream belongs to one connection.
 */
#include "server/guarded_http_server.h"

#include <arpa/inet.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <chrono>

namespace cw {
namespace {

using Clock = std::chrono::steady_clock;
using Milliseconds = std::chrono::milliseconds;

std::pair<std::string, int> AddressOf(int socket, bool remote) {
    sockaddr_storage address{};
    socklen_t length = sizeof address;
    const int found = remote ? getpeername(socket, reinterpret_cast<sockaddr*>(&address), &length)
                             : getsockname(socket, reinterpret_cast<sockaddr*>(&address), &length);
    // A peer that has already gone can make this fail; callers then get an empty address and port
    // -1.
    if (found != 0) return {"", -1};
    char text[INET6_ADDRSTRLEN] = "";
    if (address.ss_family == AF_INET6) {
        const auto& ip6 = reinterpret_cast<const sockaddr_in6&>(address);
        inet_ntop(AF_INET6, &ip6.sin6_addr, text, sizeof text);
        return {text, ntohs(ip6.sin6_port)};
    }
    const auto& ip4 = reinterpret_cast<const sockaddr_in&>(address);
    inet_ntop(AF_INET, &ip4.sin_addr, text, sizeof text);
    return {text, ntohs(ip4.sin_port)};
}

bool Await(int socket, short events, Milliseconds wait) {
    pollfd watched{.fd = socket, .events = events, .revents = 0};
    // A negative timeout would make poll wait without end, so an overdue wait is raised to 0,
    // which just looks and returns.
    const int ready = poll(&watched, 1, int(std::max(wait, Milliseconds(0)).count()));
    // A hang-up or an error also counts as ready: the recv or send that follows then reports it
    // without further waiting.
    return ready > 0 && (watched.revents & (events | POLLHUP | POLLERR));
}

/// A connection whose request must keep arriving: at first within a few seconds, and then at a pace that any honest
/// client keeps. Reading past the allowance, or after a silence of a read timeout, fails as a closed connection does.
class PacedStream final : public httplib::Stream {
public:
    PacedStream(int socket, Milliseconds readTimeout, Milliseconds writeTimeout)
        : m_socket(socket), m_readTimeout(readTimeout), m_writeTimeout(writeTimeout) {}

    bool is_readable() const override {
        // Buffered bytes were counted when they came in, so they may be read even after the
        // allowance has run out.
        if (m_next < m_end) return true;
        // Past the allowance even bytes that are there already do not count.
        const Milliseconds left = Allowance();
        return left > Milliseconds(0) && Await(m_socket, POLLIN, std::min(m_readTimeout, left));
    }
    bool is_writable() const override { return Await(m_socket, POLLOUT, m_writeTimeout); }

    ssize_t read(char* bytes, size_t size) override {
        if (m_next == m_end) {
            if (!is_readable()) return -1;
            const ssize_t received = recv(m_socket, m_buffer, sizeof m_buffer, 0);
            // Passes on 0 for a connection closed by the peer and a negative value for an error,
            // leaving the buffer empty.
            if (received <= 0) return received;
            m_arrived += size_t(received);
            m_next = 0;
            m_end = size_t(received);
        }
        // May return fewer bytes than asked for, as it hands out what is buffered and does not
        // wait for more.
        const size_t count = std::min(size, m_end - m_next);
        std::memcpy(bytes, m_buffer + m_next, count);
        m_next += count;
        return ssize_t(count);
    }

    ssize_t write(const char* bytes, size_t size) override {
        if (!is_writable()) return -1;
        // Without MSG_NOSIGNAL, writing to a connection that the peer has closed would raise
        // SIGPIPE, which by default ends the process.
        return send(m_socket, bytes, size, MSG_NOSIGNAL);
    }

    void get_remote_ip_and_port(std::string& ip, int& port) const override {
        std::tie(ip, port) = AddressOf(m_socket, true);
    }
    void get_local_ip_and_port(std::string& ip, int& port) const override {
        std::tie(ip, port) = AddressOf(m_socket, false);
    }
    socket_t socket() const override { return m_socket; }

private:
    Milliseconds Allowance() const {
        using Guard = GuardedHttpServer;
        // The time allowed grows with what has arrived: after three times SlowestBytesPerSecond it
        // is ArrivalSeconds plus 3 seconds, counted from the stream's creation. Multiplying by
        // 1000 before dividing keeps the fractions of a second. The result is negative once the
        // client is behind.
        const auto allowed = std::chrono::seconds(Guard::ArrivalSeconds) +
                             Milliseconds(m_arrived * 1000 / size_t(Guard::SlowestBytesPerSecond));
        return std::chrono::duration_cast<Milliseconds>(m_start + allowed - Clock::now());
    }

    int m_socket;
    Milliseconds m_readTimeout, m_writeTimeout;
    Clock::time_point m_start = Clock::now();
    size_t m_arrived = 0;
    char m_buffer[16 << 10];
    // The unread part of the buffer runs from `m_next` up to `m_end`; when they are equal it is
    // empty.
    size_t m_next = 0, m_end = 0;
};

void Close(int socket) {
    shutdown(socket, SHUT_RDWR);
    close(socket);
}

}  // namespace

GuardedHttpServer::GuardedHttpServer() {
    new_task_queue = [] { return new httplib::ThreadPool(Threads); };
}

int GuardedHttpServer::Bind(const std::string& address, int port) {
    // The library's own choice would let a second server share the port.
    set_socket_options([](int socket) {
        const int on = 1;
        // Lets a restarted server bind while old connections on the port are still winding down.
        setsockopt(socket, SOL_SOCKET, SO_REUSEADDR, &on, sizeof on);
    });
    const int bound = port == 0 ? bind_to_any_port(address) : bind_to_port(address, port) ? port : -1;
    // The library's queue of connections that wait to be taken holds a handful: a crowd would wait seconds for the
    // retries of their first packets, honest players among them.
    if (bound >= 0) ::listen(svr_sock_, SOMAXCONN);
    return bound;
}

bool GuardedHttpServer::process_and_close_socket(socket_t socket) {
    // Read once, while the socket is open, so that Admit and Release are sure to use the same key.
    const std::string address = AddressOf(socket, true).first;
    if (!Admit(address)) {
        // Content-Length covers the body's 37 characters and its newline, so it must change along
        // with the text.
        static constexpr std::string_view Busy =
            "HTTP/1.1 503 Service Unavailable\r\nConnection: close\r\nContent-Type: text/plain\r\n"
            "Content-Length: 38\r\n\r\ntoo many connections from one address\n";
        // MSG_DONTWAIT keeps a refused client from holding up this thread; the reply is dropped if
        // it cannot be sent at once.
        send(socket, Busy.data(), Busy.size(), MSG_NOSIGNAL | MSG_DONTWAIT);
        Close(socket);
        return false;
    }
    bool closed = false;
    bool served = false;
    {
        using std::chrono::seconds, std::chrono::microseconds;
        PacedStream stream(
            socket,
            std::chrono::duration_cast<Milliseconds>(seconds(read_timeout_sec_) + microseconds(read_timeout_usec_)),
            std::chrono::duration_cast<Milliseconds>(seconds(write_timeout_sec_) + microseconds(write_timeout_usec_)));
        // The `true` asks the library to close after this request, so a connection carries one
        // request and one allowance.
        served = process_request(stream, true, closed, nullptr);
    }
    Close(socket);
    // Matches the successful Admit above. The refused path must not come here, as it was never
    // counted.
    Release(address);
    return served;
}

bool GuardedHttpServer::Admit(const std::string& address) {
    const std::scoped_lock lock(m_mutex);
    int& open = m_open[address];
    if (open >= MaxConnectionsPerAddress) return false;
    ++open;
    return true;
}

void GuardedHttpServer::Release(const std::string& address) {
    const std::scoped_lock lock(m_mutex);
    // Dropping an entry at zero keeps the map from growing with each address that has ever
    // connected.
    if (const auto found = m_open.find(address); found != m_open.end() && --found->second == 0) m_open.erase(found);
}

}  // namespace cw
