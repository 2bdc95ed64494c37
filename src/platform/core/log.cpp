/*
 * Hands each log line to the registered receivers in the order they were added, under one lock
 * that also guards adding and removing them.
 */
#include "platform/core/log.h"

#include <mutex>
#include <vector>

namespace cw {
namespace {

struct Receivers {
    std::mutex mutex;
    std::vector<const LogSink::Receiver*> all;
};

Receivers& TheReceivers() {
    static Receivers receivers;
    return receivers;
}

}  // namespace

void WriteLog(LogLevel level, std::string_view line) {
    Receivers& receivers = TheReceivers();
    // Held while the receivers run, and not recursive: a receiver must not log, nor create or
    // destroy a sink.
    const std::scoped_lock lock(receivers.mutex);
    for (const LogSink::Receiver* receiver : receivers.all) (*receiver)(level, line);
    if (receivers.all.empty() && level != LogLevel::Info) fmt::print(stderr, "{}: {}\n", LogLevelName(level), line);
}

std::string_view LogLevelName(LogLevel level) {
    constexpr std::string_view Names[] = {"info", "warning", "error", "fault"};
    return Names[static_cast<int>(level)];
}

LogSink::LogSink(Receiver receiver) : m_receiver(std::move(receiver)) {
    const std::scoped_lock lock(TheReceivers().mutex);
    // The list keeps an address, so the sink must stay where it was built until its destructor
    // runs.
    TheReceivers().all.push_back(&m_receiver);
}

LogSink::~LogSink() {
    const std::scoped_lock lock(TheReceivers().mutex);
    std::erase(TheReceivers().all, &m_receiver);
}

}  // namespace cw
