// Sends any bytes to the companion server as one of its requests. It may refuse them; it must never fail on them
// itself, nor stop answering.

#include <httplib.h>

#include <cstdlib>

#include "server/http_service.h"

namespace cw {
namespace {

HttpService& Server() {
    static const Path folder = [] {
        Path made = std::filesystem::temp_directory_path() / fmt::format("chromwall-fuzz-server-{}", getpid());
        std::filesystem::create_directories(made);
        return made;
    }();
    static HttpService server(folder, "127.0.0.1", 0);
    return server;
}

/// Every byte but the plain ones of a path, escaped.
std::string Escaped(std::string_view path) {
    std::string escaped;
    for (const char c : path) {
        if (std::isalnum(static_cast<unsigned char>(c)) || std::string_view("/._-").find(c) != std::string_view::npos) {
            escaped += c;
        } else {
            escaped += fmt::format("%{:02X}", static_cast<unsigned char>(c));
        }
    }
    return escaped;
}

/// The first byte picks the request; the rest is its body, or its path for a download.
void Send(std::string_view input) {
    static const char* const Posts[] = {"/api/get",    "/api/set",    "/api/replace",
                                        "/api/delete", "/api/upload", "/api/ping"};
    static httplib::Client client("127.0.0.1", Server().Port());
    if (input.empty()) return;
    const size_t route = static_cast<unsigned char>(input[0]) % (std::size(Posts) + 1);
    const std::string rest(input.substr(1));

    const bool upload = route < std::size(Posts) && std::string_view(Posts[route]) == "/api/upload";
    httplib::Result answer =
        route == std::size(Posts)
            ? client.Get("/" + Escaped(rest))
            : client.Post(Posts[route], rest, upload ? "multipart/form-data; boundary=part" : "application/json");
    if (!answer || answer->status >= 500) {
        fmt::print(stderr, "the server answered {} to {}\n", answer ? std::to_string(answer->status) : "nothing",
                   route < std::size(Posts) ? Posts[route] : "a download");
        std::abort();
    }
}

}  // namespace
}  // namespace cw

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    cw::Send({reinterpret_cast<const char*>(data), size});
    return 0;
}
