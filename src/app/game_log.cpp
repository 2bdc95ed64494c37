#include "app/game_log.h"

namespace cw {

GameLog::GameLog(const Path& dataFolder)
    : m_file(dataFolder / "log.txt"), m_sink(std::bind_front(&GameLog::Write, this)) {}

void GameLog::Write(LogLevel level, std::string_view line) {
    m_file << LogLevelName(level) << ": " << line << std::endl;
    if (level == LogLevel::Fault) m_sawFault = true;
    // Something that goes wrong in every frame is worth one line on the terminal.
    if (level == LogLevel::Info || line == m_lastShown) return;
    m_lastShown = line;
    fmt::print(stderr, "{}: {}\n", LogLevelName(level), line);
}

}  // namespace cw
