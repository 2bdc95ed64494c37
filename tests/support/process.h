#pragma once

#include <sys/types.h>

#include <optional>
#include <string>
#include <vector>

#include "platform/core/files.h"

namespace cw {

/// A child process, which is killed if it is still running when this goes, or when the test dies.
class Process {
public:
    /// Runs in `folder`, with its output going to the file `output`. `environment` holds "NAME=value" entries.
    Process(std::vector<std::string> command, const Path& folder, Path output,
            std::vector<std::string> environment = {});
    Process(Process&& other) noexcept;
    ~Process() { Kill(); }

    bool IsRunning();
    /// Sends it that signal, as a desktop or a terminal would.
    void Signal(int signal);
    /// The exit code, or 128 plus the signal that ended it.
    int Wait();
    void Kill();
    std::string Output() const;

private:
    void Reap(int flags);

    pid_t m_id = 0;
    Path m_output;
    std::optional<int> m_exitCode;
};

}  // namespace cw
