#include "support/virtual_display.h"

#include <unistd.h>

#include <thread>

namespace cw {

VirtualDisplay::VirtualDisplay(const Path& logFolder) {
    // Spread by process, so that tests that run side by side keep apart; a number whose lock is held is taken.
    for (int attempt = 0; attempt < 50 && !m_server; ++attempt) {
        const int number = 100 + (getpid() * 7 + attempt) % 800;
        if (std::filesystem::exists(fmt::format("/tmp/.X{}-lock", number))) continue;
        auto server =
            std::make_unique<Process>(std::vector<std::string>{"Xvfb", fmt::format(":{}", number), "-nolisten", "tcp",
                                                               "-screen", "0", "1280x720x24"},
                                      logFolder, logFolder / "display.txt");
        const Path socket = fmt::format("/tmp/.X11-unix/X{}", number);
        while (server->IsRunning() && !std::filesystem::exists(socket)) {
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        }
        if (!server->IsRunning()) continue;
        m_number = number;
        m_server = std::move(server);
    }
    if (!m_server) throw std::runtime_error("no virtual display would start");
}

}  // namespace cw
