#pragma once

#include <optional>
#include <variant>

#include "platform/core/files.h"
#include "platform/core/math.h"

namespace cw {

struct Options {
    std::string level = "StartScreen";
    Path dataFolder;
    std::string user;
    std::string server;
    std::string realm;  ///< Whose rooms to paint in from the start.
    Path settingsFile;
    bool headless = false;
    bool headset = false;  ///< In the headset even headless or with a script; without one the game does not start.
    IVec2 size{1280, 720};
    std::optional<uint64_t> seed;
    std::optional<uint64_t> shuffle;  ///< The seed of a shuffled order of updates.
    Path script;
    std::optional<int> frames;
    Path shot;

    /// The options, or the exit code when the command line has been answered already with help or a complaint.
    static std::variant<Options, int> Parse(int argc, char** argv);
};

}  // namespace cw
