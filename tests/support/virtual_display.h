#pragma once

#include <memory>

#include "support/process.h"

namespace cw {

/// An X display of its own that nobody sees, for as long as this lives.
class VirtualDisplay {
public:
    /// Throws when none can be started.
    explicit VirtualDisplay(const Path& logFolder);

    /// "DISPLAY=:N", for a child's environment.
    std::string Variable() const { return fmt::format("DISPLAY=:{}", m_number); }

private:
    int m_number = 0;
    std::unique_ptr<Process> m_server;
};

}  // namespace cw
