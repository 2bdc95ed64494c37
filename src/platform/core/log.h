#pragma once

#include <fmt/format.h>

#include <functional>
#include <string_view>

namespace cw {

enum class LogLevel {
    Info,
    Warning,
    Error,
    Fault,  ///< A defect in the game itself: an escaped exception or a broken asset. Fails a headless run.
};

/// Hands a line to every `LogSink`; with none, warnings and worse go to standard error. Safe on any thread.
void WriteLog(LogLevel level, std::string_view line);

template <class... Args>
void LogInfo(fmt::format_string<Args...> format, Args&&... args) {
    WriteLog(LogLevel::Info, fmt::format(format, std::forward<Args>(args)...));
}

template <class... Args>
void LogWarning(fmt::format_string<Args...> format, Args&&... args) {
    WriteLog(LogLevel::Warning, fmt::format(format, std::forward<Args>(args)...));
}

template <class... Args>
void LogError(fmt::format_string<Args...> format, Args&&... args) {
    WriteLog(LogLevel::Error, fmt::format(format, std::forward<Args>(args)...));
}

template <class... Args>
void LogFault(fmt::format_string<Args...> format, Args&&... args) {
    WriteLog(LogLevel::Fault, fmt::format(format, std::forward<Args>(args)...));
}

std::string_view LogLevelName(LogLevel level);

/// Receives every line for as long as it lives, one at a time, on the thread that wrote it. It must not log.
class LogSink {
public:
    using Receiver = std::function<void(LogLevel, std::string_view)>;

    explicit LogSink(Receiver receiver);
    ~LogSink();
    LogSink(const LogSink&) = delete;
    LogSink& operator=(const LogSink&) = delete;

private:
    Receiver m_receiver;
};

}  // namespace cw
