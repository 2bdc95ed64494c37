#pragma once

#include "platform/core/files.h"
#include "platform/core/routine.h"

namespace cw {

struct WebResponse {
    int status = 0;     ///< 0 when no answer came.
    std::string error;  ///< Empty only for a whole answer with a status of success.
    Bytes body;

    explicit operator bool() const { return error.empty(); }
    /// The server said that there is no such thing, which is not the same as failing to ask.
    bool IsAbsent() const { return status == 404; }
    std::string_view Text() const { return AsText(body); }
};

struct FormPart {
    std::string name;
    Bytes content;
    std::string fileName;  ///< Empty for a plain field.
    std::string contentType;
};

struct WebTransfer;

/// An HTTP request that is on its way from the moment it is made, and never holds a frame up:
/// `WebResponse answer = co_await WebRequest::Get(url);`. It speaks http and https only, redirects included, gives up
/// on a server that stalls, and refuses an answer of absurd size. Dropping it cancels a GET, and lets a POST finish.
class [[nodiscard]] WebRequest final : public Wait {
public:
    static WebRequest Get(const std::string& url);
    static WebRequest PostJson(const std::string& url, const std::string& json);
    static WebRequest PostForm(const std::string& url, const std::vector<FormPart>& parts);

    /// How many requests are on their way and not yet answered, across the game.
    static size_t UnderWay();

    bool IsDone() const;
    /// Of the download, from 0 to 1.
    float Progress() const;

    bool await_ready() const { return IsDone(); }
    /// Once it is done, and once only.
    WebResponse await_resume();

private:
    explicit WebRequest(std::shared_ptr<WebTransfer> transfer);
    bool IsOver(const Clock&) override { return IsDone(); }

    std::shared_ptr<WebTransfer> m_transfer;
};

/// Escapes a name for use in an address. Slashes stay, since they part the folders of an object's name.
std::string EscapeUrlPath(std::string_view path);

}  // namespace cw
