#include <csignal>
#include <random>
#include <thread>

#include "app/game_log.h"
#include "app/options.h"
#include "app/player_view.h"
#include "app/script/script.h"
#include "multiplayer/network_manager.h"
#include "platform/audio/audio.h"
#include "platform/headset/headset.h"
#include "platform/headset/openxr_device.h"
#include "platform/headset/scripted_device.h"
#include "platform/headset/window.h"
#include "platform/render/graphics.h"
#include "platform/scene/scene_loader.h"
#include "platform/scene/settings.h"
#include "platform/store/store_platform.h"
#include "server/companion_server.h"

namespace cw {
namespace {

volatile std::sig_atomic_t interrupted = false;

void ApplySettings(const Options& options) {
    Settings& settings = Service<Settings>();
    if (!options.settingsFile.empty()) settings.Override(options.settingsFile).OrThrow();
    if (options.server.empty()) return;
    const std::string usual = settings.Get("Server");
    const bool hasPort = options.server.find(':') != std::string::npos;
    settings.Set("Server", hasPort ? options.server : options.server + usual.substr(usual.rfind(':')));
}

/// Null when the game is to use a server that is running already, here or elsewhere.
std::unique_ptr<CompanionServer> StartOwnServer(const Options& options) {
    Settings& settings = Service<Settings>();
    ServerOptions own{.dataFolder = options.dataFolder / "Server"};
    if (!options.server.empty() || std::sscanf(settings.Get("Server").c_str(), "127.0.0.1:%5d", &own.port) != 1) {
        return nullptr;
    }
    auto server = CompanionServer::Start(own);
    if (!server) {
        LogInfo("Not starting a companion server: {}", server.Message());
        return nullptr;
    }
    settings.Set("Server", fmt::format("{}:{}", own.address, (*server)->Port()));
    return std::move(*server);
}

std::unique_ptr<HeadsetDevice> ChooseDevice(const Options& options, Window* window) {
    const bool played = window && options.script.empty();
    if (played || options.headset) {
        auto headset = OpenRuntimeHeadset(window);
        if (headset) return std::move(*headset);
        if (options.headset) headset.OrThrow();
        fmt::print(stderr, "No headset: {}. Playing at the desk.\n", headset.Message());
    }
    if (played) return std::make_unique<DeskDevice>(*window, GameSurroundings());
    return std::make_unique<ScriptedDevice>(window);
}

/// With a headset's runtime about, a window that it can share, where the display has one.
std::unique_ptr<Window> OpenWindow(const Options& options) {
    if ((options.headset || options.script.empty()) && IsHeadsetRuntimeNamed()) {
        if (auto window = Window::Open("Chromwall", options.size, ContextInterface::Glx)) return std::move(*window);
    }
    return *Window::Open("Chromwall", options.size);
}

/// Until the player quits, the script ends or the frames asked for have passed.
void RunFrames(World& world, const Options& options, const Script* script, const GameLog& log) {
    using Timer = std::chrono::steady_clock;
    const auto frameTime = std::chrono::duration_cast<Timer::duration>(std::chrono::duration<float>(Clock::Step));
    // Without a screen to wait for, nothing else holds the frames to the real clock.
    const bool paced = options.headless && !world.GetClock().IsStepped();

    for (int framesSinceRelease = 0;;) {
        // Told to end, the game goes as when its window is closed.
        if (interrupted) world.RequestQuit();
        // Whatever asked for it, one more frame lets everything see the game close.
        const bool closing = world.IsQuitRequested();
        const Timer::time_point nextFrame = Timer::now() + frameTime;
        world.RunFrame();
        if (closing) return;
        if (options.headless && log.HasSeenFault()) return;
        if (script && !script->IsRunning()) return;
        if (options.frames && (framesSinceRelease > 0 || IsPlayerReleased())) {
            if (framesSinceRelease++ >= *options.frames) return;
        }
        if (paced) std::this_thread::sleep_until(nextFrame);
    }
}

void Play(const Options& options, const GameLog& log) {
    const std::unique_ptr<Window> window = options.headless ? nullptr : OpenWindow(options);
    std::unique_ptr<CompanionServer> ownServer;  // Outlives the world, whose last requests go to it.
    World world({.dataFolder = options.dataFolder,
                 .stepped = options.headless && options.seed,
                 .seed = options.seed.value_or(std::random_device()()),
                 .shuffle = options.shuffle});
    ApplySettings(options);
    ownServer = StartOwnServer(options);
    world.AddSystem(std::make_unique<StorePlatform>(options.user));
    Service<Graphics>();
    world.AddSystem(std::make_unique<Audio>(options.headless ? Audio::Output::Memory : Audio::Output::Speakers));
    world.AddSystem(std::make_unique<Headset>(ChooseDevice(options, window.get())));

    const Script* script = options.script.empty() ? nullptr : &Script::Begin(options.script, options.size);
    NetworkManager::StartInRealm = options.realm;
    Service<SceneLoader>().LoadNow(options.level).OrThrow();
    RunFrames(world, options, script, log);
    if (!options.shot.empty()) WriteView(options.shot, options.size).OrThrow();
    if (script) script->Outcome().OrThrow();
}

}  // namespace
}  // namespace cw

int main(int argc, char** argv) try {
    const auto parsed = cw::Options::Parse(argc, argv);
    if (const int* exitCode = std::get_if<int>(&parsed)) return *exitCode;
    const auto& options = std::get<cw::Options>(parsed);

    // Leaving by the front door lets a save that is being written finish; asked twice, the game goes at once.
    for (const int signal : {SIGINT, SIGTERM}) {
        std::signal(signal, [](int received) {
            if (cw::interrupted) {
                std::signal(received, SIG_DFL);
                std::raise(received);
            }
            cw::interrupted = true;
        });
    }
    std::signal(SIGPIPE, SIG_IGN);

    std::filesystem::create_directories(options.dataFolder);
    const cw::GameLog log(options.dataFolder);
    cw::Play(options, log);
    return options.headless && log.HasSeenFault() ? EXIT_FAILURE : EXIT_SUCCESS;
} catch (const std::exception& error) {
    fmt::print(stderr, "chromwall: {}\n", error.what());
    return EXIT_FAILURE;
}
