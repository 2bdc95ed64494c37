/*
 * Turns the command line into either a filled set of options or the code to exit with. Each option
 * is bound to a field that already holds its default, so parsing writes straight into the result
 * and an option left out changes nothing. The size alone goes through a parser of its own, which
 * reports bad text with the library's own kind of exception, so that one handler answers every
 * complaint.
 */
#include "app/options.h"

#include <CLI/CLI.hpp>

#include "platform/core/data_folder.h"
#include "platform/headset/desk_device.h"

namespace cw {
namespace {

constexpr int LargestViewSide = 8192;

IVec2 ParseSize(const std::string& text) {
    IVec2 size;
    char extra;
    // The trailing %c catches leftovers: "1280x720" fills two fields and passes, "1280x720p" fills
    // three and "1280" one, and both fail. The count is tested first, so the sides are compared
    // only once both are written. Clamping changes any side outside 1 to 8192, so "0x720" fails
    // too.
    if (std::sscanf(text.c_str(), "%5dx%5d%c", &size.x, &size.y, &extra) != 2 ||
        size != glm::clamp(size, 1, LargestViewSide)) {
        throw CLI::ValidationError("--size", "expected a size such as 1280x720");
    }
    return size;
}

}  // namespace

std::variant<Options, int> Options::Parse(int argc, char** argv) {
    Options options{.dataFolder = DefaultDataFolder()};
    CLI::App line("Chromwall: spray a wall, keep the piece, share it, paint with friends.", "chromwall");
    line.footer(DeskDevice::KeyGuide());
    line.add_option("--level", options.level, "The level to start in")->type_name("NAME");
    line.add_option("--data", options.dataFolder, "Where saves, photos and preferences are kept")->type_name("DIR");
    line.add_option("--user", options.user, "Your name; by default your login")->type_name("NAME");
    line.add_option("--server", options.server, "The companion server to use")->type_name("HOST[:PORT]");
    line.add_option("--realm", options.realm,
                    "Paint together in the rooms of the player with this user id (in their data folder's user_id.txt)")
        ->type_name("ID");
    line.add_option("--settings", options.settingsFile, "Overrides assets/settings.yaml")->type_name("FILE");
    line.add_flag("--headless", options.headless, "Run without a window, a headset or speakers");
    line.add_flag("--headset", options.headset, "Play in the headset even with --headless or --script, or not at all");
    line.add_option_function<std::string>(
            "--size", [&](const std::string& text) { options.size = ParseSize(text); }, "Of the window or the pictures")
        ->type_name("WxH");
    line.add_option("--seed", options.seed, "Fixes chance; a headless run then steps at 1/72 s")->type_name("N");
    // A bare --shuffle counts as seed 1, and the environment variable serves when the option is
    // absent. With neither, the field stays empty.
    line.add_option("--shuffle", options.shuffle, "Shuffle the order of updates every frame, drawn from SEED")
        ->expected(0, 1)
        ->default_str("1")
        ->type_name("[SEED]")
        ->envname("CHROMWALL_SHUFFLE");
    line.add_option("--script", options.script, "Play a script; see docs/scripts.md")->type_name("FILE");
    line.add_option("--frames", options.frames, "End this many frames after the player is released")->type_name("N");
    line.add_option("--shot", options.shot, "Write the last view")->type_name("FILE.png");
    try {
        line.parse(argc, argv);
    } catch (const CLI::ParseError& error) {
        return line.exit(error);
    }
    // Done after parsing, so that it covers the default and --data alike, and a later change of
    // working directory cannot move the folder.
    options.dataFolder = std::filesystem::absolute(options.dataFolder);
    return options;
}

}  // namespace cw
