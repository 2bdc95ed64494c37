/*
 * Carries HTTP requests on one libcurl multi handle, which is pumped at the start of a frame. A
 * factory sets up a `WebTransfer`, and the constructor of `WebRequest` hands it to `WebClient`, so
 * its options have to be set before that. Pumping fills the response's body; when libcurl reports
 * an outcome, `Finish` sets the status and error and then `done`, which the waiting routine
 * checks. Client and request share the transfer, and the number of owners tells whether anyone
 * still wants the answer.
 */
#include "platform/web/web_request.h"

#include <curl/curl.h>

#include "platform/scene/world.h"

namespace cw {

using namespace std::chrono_literals;
using Timer = std::chrono::steady_clock;

namespace {

constexpr long ConnectSeconds = 10;
// Works together with the next limit: a transfer that stays under 256 bytes a second for 20
// seconds is given up. There is no limit on the total time, so a long download may go on while it
// keeps moving.
constexpr long StallSeconds = 20;
constexpr long SlowestBytesPerSecond = 256;
constexpr long MostRedirects = 5;
constexpr size_t LargestAnswerBytes = 128 << 20;
// A stepped run's frames take no real time, so it lets a server answer before it goes on.
constexpr auto SteppedPatience = 5s;
// For the requests that say goodbye.
constexpr auto ShutdownPatience = 1s;

// The deleter is a type that converts to the function `Free`, so the pointer needs no function
// passed to it at run time.
template <class T, auto Free>
using Owned = std::unique_ptr<T, std::integral_constant<decltype(Free), Free>>;

bool IsLoopback(std::string_view url) {
    return url.starts_with("http://127.") || url.starts_with("http://localhost");
}

}  // namespace

struct WebTransfer {
    explicit WebTransfer(const std::string& url) {
        Set(CURLOPT_URL, url.c_str());
        Set(CURLOPT_PROTOCOLS_STR, "http,https");
        Set(CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
        Set(CURLOPT_FOLLOWLOCATION, 1L);
        Set(CURLOPT_MAXREDIRS, MostRedirects);
        Set(CURLOPT_CONNECTTIMEOUT, ConnectSeconds);
        Set(CURLOPT_LOW_SPEED_TIME, StallSeconds);
        Set(CURLOPT_LOW_SPEED_LIMIT, SlowestBytesPerSecond);
        Set(CURLOPT_NOSIGNAL, 1L);
        Set(CURLOPT_WRITEFUNCTION, &Receive);
        // libcurl keeps this address, so a transfer must not move while it runs; it is therefore
        // held by shared pointer.
        Set(CURLOPT_WRITEDATA, &response.body);
        if (IsLoopback(url)) Set(CURLOPT_PROXY, "");
    }

    // `curl_easy_setopt` is variadic and converts nothing, so a number must already have the type
    // that the option expects, hence the `1L` and the `long` constants.
    template <class Value>
    void Set(CURLoption option, Value value) {
        curl_easy_setopt(easy.get(), option, value);
    }

    void AddHeader(const char* line) {
        // Appending returns the head of the list, which may be a new one, so ownership is released
        // and taken again. libcurl does not copy the list.
        headers.reset(curl_slist_append(headers.release(), line));
        Set(CURLOPT_HTTPHEADER, headers.get());
    }

    // Called once per chunk. Returning less than `count` makes libcurl break the transfer off with
    // an error, which is how an answer over 128 MiB is refused.
    static size_t Receive(const std::byte* bytes, size_t, size_t count, Bytes* body) {
        if (body->size() + count > LargestAnswerBytes) return 0;
        body->insert(body->end(), bytes, bytes + count);
        return count;
    }

    /// A server may close a connection that stayed silent, as one does while the game loads a level between sending
    /// frames, and answer nothing. Asking for something again is harmless, so a question gets one more try; a post
    /// may have been acted on, so it is not sent twice.
    bool MayTryAgain(CURLcode outcome) {
        const bool unanswered =
            outcome == CURLE_GOT_NOTHING || outcome == CURLE_SEND_ERROR || outcome == CURLE_RECV_ERROR;
        // Bytes in the body mean that the server did begin to answer, and a second try would
        // append to them.
        if (!unanswered || isPost || triedAgain || !response.body.empty()) return false;
        triedAgain = true;
        return true;
    }

    // A failed transfer reports libcurl's message. One that completed with a status such as 404
    // reports "HTTP 404" and keeps its body.
    void Finish(CURLcode outcome) {
        long status = 0;
        curl_easy_getinfo(easy.get(), CURLINFO_RESPONSE_CODE, &status);
        response.status = static_cast<int>(status);
        if (outcome != CURLE_OK) {
            response.error = curl_easy_strerror(outcome);
        } else if (status < 200 || status > 299) {
            response.error = fmt::format("HTTP {}", status);
        }
        done = true;
    }

    WebResponse response;
    Owned<curl_slist, curl_slist_free_all> headers;
    Owned<curl_mime, curl_mime_free> form;
    // Declared after `headers` and `form`, so it is destroyed before them; the handle points at
    // both.
    Owned<CURL, curl_easy_cleanup> easy{curl_easy_init()};
    Timer::time_point started = Timer::now();
    bool isPost = false;
    bool triedAgain = false;
    bool done = false;
};

namespace {

class WebClient : public System {
public:
    WebClient() {
        // A server bounds the connections one address may hold, so a burst of requests (a gallery's pictures, the
        // worn items of a full room) queues for a few connections rather than opening one each.
        curl_multi_setopt(m_multi.get(), CURLMOPT_MAX_HOST_CONNECTIONS, MaxConnectionsPerHost);
    }

    ~WebClient() override {
        PumpUntil(Timer::now() + ShutdownPatience);
        // A `WebRequest` may still own a transfer, so the handles are taken out here, before the
        // multi handle is cleaned up.
        for (const auto& transfer : m_running) curl_multi_remove_handle(m_multi.get(), transfer->easy.get());
    }

    void Start(std::shared_ptr<WebTransfer> transfer) {
        curl_multi_add_handle(m_multi.get(), transfer->easy.get());
        m_running.push_back(std::move(transfer));
    }

    size_t Running() const { return m_running.size(); }

private:
    void OnBeginFrame() override {
        if (m_running.empty()) return;
        const bool stepped = World::Current().GetClock().IsStepped();
        // Normally the deadline is the clock's zero, long past, so this pumps once and returns. A
        // stepped run waits for the newest request, which is last because `Start` appends and
        // erasing keeps the order.
        PumpUntil(stepped ? m_running.back()->started + SteppedPatience : Timer::time_point());
    }

    void PumpUntil(Timer::time_point deadline) {
        for (Pump(); !m_running.empty() && Timer::now() < deadline; Pump()) {
            // Sleeps until a socket stirs, for 20 ms at most, so that waiting does not spin.
            curl_multi_poll(m_multi.get(), nullptr, 0, 20, nullptr);
        }
    }

    void Pump() {
        int count = 0;
        curl_multi_perform(m_multi.get(), &count);
        while (const CURLMsg* message = curl_multi_info_read(m_multi.get(), &count)) {
            for (const auto& transfer : m_running) {
                if (transfer->easy.get() != message->easy_handle) continue;
                // Copied out first, since the message does not survive the removal of its handle.
                const CURLcode outcome = message->data.result;
                if (transfer->MayTryAgain(outcome)) {
                    // Taking the handle out and adding it again starts the same request over with
                    // its options intact.
                    curl_multi_remove_handle(m_multi.get(), transfer->easy.get());
                    curl_multi_add_handle(m_multi.get(), transfer->easy.get());
                } else {
                    transfer->Finish(outcome);
                }
                break;
            }
        }
        std::erase_if(m_running, [&](const auto& transfer) {
            // One owner means that only this list still holds the transfer: its request was
            // dropped, so a GET ends here, while a post stays until it is done.
            const bool over = transfer->done || (!transfer->isPost && transfer.use_count() == 1);
            if (over) curl_multi_remove_handle(m_multi.get(), transfer->easy.get());
            return over;
        });
    }

    static constexpr long MaxConnectionsPerHost = 6;

    Owned<CURLM, curl_multi_cleanup> m_multi{curl_multi_init()};
    std::vector<std::shared_ptr<WebTransfer>> m_running;
};

std::shared_ptr<WebTransfer> NewPost(const std::string& url) {
    auto transfer = std::make_shared<WebTransfer>(url);
    transfer->isPost = true;
    // Otherwise libcurl would turn a post into a GET when it is redirected with 301, 302 or 303.
    transfer->Set(CURLOPT_POSTREDIR, static_cast<long>(CURL_REDIR_POST_ALL));
    // A header without a value is removed. libcurl would otherwise ask leave before a larger body
    // and wait for the server's reply.
    transfer->AddHeader("Expect:");
    return transfer;
}

}  // namespace

WebRequest::WebRequest(std::shared_ptr<WebTransfer> transfer) : m_transfer(std::move(transfer)) {
    Service<WebClient>().Start(m_transfer);
}

WebRequest WebRequest::Get(const std::string& url) {
    return WebRequest(std::make_shared<WebTransfer>(url));
}

WebRequest WebRequest::PostJson(const std::string& url, const std::string& json) {
    const auto transfer = NewPost(url);
    transfer->AddHeader("Content-Type: application/json");
    // Copies the text, so `json` need not outlive the call. It is read up to its first zero byte.
    transfer->Set(CURLOPT_COPYPOSTFIELDS, json.c_str());
    return WebRequest(transfer);
}

WebRequest WebRequest::PostForm(const std::string& url, const std::vector<FormPart>& parts) {
    const auto transfer = NewPost(url);
    transfer->form.reset(curl_mime_init(transfer->easy.get()));
    for (const FormPart& part : parts) {
        curl_mimepart* added = curl_mime_addpart(transfer->form.get());
        curl_mime_name(added, part.name.c_str());
        // The content is copied as well, and its size is passed, so it may contain zero bytes.
        curl_mime_data(added, AsText(part.content).data(), part.content.size());
        if (part.fileName.empty()) continue;
        curl_mime_filename(added, part.fileName.c_str());
        curl_mime_type(added, part.contentType.c_str());
    }
    transfer->Set(CURLOPT_MIMEPOST, transfer->form.get());
    return WebRequest(transfer);
}

size_t WebRequest::UnderWay() {
    return Service<WebClient>().Running();
}

bool WebRequest::IsDone() const {
    return m_transfer->done;
}

float WebRequest::Progress() const {
    if (IsDone()) return 1;
    curl_off_t total = 0;
    curl_easy_getinfo(m_transfer->easy.get(), CURLINFO_CONTENT_LENGTH_DOWNLOAD_T, &total);
    // Without a known length this stays 0 until the request is done. With one, 512 of 2048 bytes
    // give 0.25.
    return total > 0 ? static_cast<float>(m_transfer->response.body.size()) / static_cast<float>(total) : 0;
}

WebResponse WebRequest::await_resume() {
    return std::move(m_transfer->response);
}

std::string EscapeUrlPath(std::string_view path) {
    std::string escaped;
    // Unsigned, because `std::isalnum` does not accept negative values. Text is escaped byte by
    // byte: a blank becomes "%20", and a two-byte UTF-8 letter becomes two escapes.
    for (const unsigned char c : path) {
        const bool plain = std::isalnum(c) || std::string_view("-._~/").find(c) != std::string_view::npos;
        escaped += plain ? std::string(1, c) : fmt::format("%{:02X}", c);
    }
    return escaped;
}

}  // namespace cw
