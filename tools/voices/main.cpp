// Speaks every line of assets/voice/*.yaml into sounds/NAME.wav with espeak-ng.

#include <spawn.h>
#include <sys/wait.h>

#include "platform/core/asset_files.h"
#include "platform/formats/wave.h"

extern char** environ;

namespace cw {
namespace {

/// Runs the program without a shell, so that no line of text can become a command.
void Run(const std::vector<std::string>& arguments) {
    std::vector<char*> argv;
    for (const std::string& argument : arguments) argv.push_back(const_cast<char*>(argument.c_str()));
    argv.push_back(nullptr);
    pid_t child = 0;
    if (posix_spawnp(&child, argv[0], nullptr, nullptr, argv.data(), environ) != 0) {
        throw std::runtime_error(fmt::format("{} cannot be started", arguments[0]));
    }
    int status = 0;
    if (waitpid(child, &status, 0) != child || !WIFEXITED(status) || WEXITSTATUS(status) != 0) {
        throw std::runtime_error(fmt::format("{} failed", arguments[0]));
    }
}

void Speak(const DataNode& voice, const std::string& text, const Path& target) {
    const Path spoken = Path(target).replace_extension(".espeak.wav");
    Run({"espeak-ng", "-v", voice["name"].As<std::string>(), "-s", std::to_string(voice["speed"].As<int>()), "-p",
         std::to_string(voice["pitch"].As<int>()), "-w", spoken.string(), text});
    // The game reads plain mono files only; this also checks what espeak-ng wrote.
    const Wave wave = *DecodeWave(*ReadFile(spoken));
    std::filesystem::remove(spoken);
    WriteFileAtomically(target, EncodeWave(wave)).OrThrow();
}

}  // namespace
}  // namespace cw

int main(int argc, char** argv) try {
    using namespace cw;
    if (argc != 3) throw std::runtime_error("usage: generate-voices ASSETS_FOLDER OUTPUT_FOLDER");
    const AssetFiles assets({argv[1]});
    std::filesystem::create_directories(Path(argv[2]) / "sounds");
    for (const std::string& book : assets.List("voice", ".yaml")) {
        const DataNode script = *assets.ReadData("voice/" + book + ".yaml");
        for (const DataNode& line : script["lines"].Entries()) {
            Speak(script["voice"], line.As<std::string>(), Path(argv[2]) / "sounds" / (line.Key() + ".wav"));
        }
    }
} catch (const std::exception& error) {
    fmt::print(stderr, "{}\n", error.what());
    return 1;
}
