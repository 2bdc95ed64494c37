#pragma once

#include <atomic>
#include <fstream>

#include "platform/core/files.h"
#include "platform/core/log.h"

namespace cw {

/// Keeps the log in "log.txt" in the data folder, and shows warnings and worse on standard error.
class GameLog {
public:
    explicit GameLog(const Path& dataFolder);

    bool HasSeenFault() const { return m_sawFault; }

private:
    void Write(LogLevel level, std::string_view line);

    std::ofstream m_file;
    std::string m_lastShown;
    std::atomic<bool> m_sawFault = false;
    LogSink m_sink;
};

}  // namespace cw
