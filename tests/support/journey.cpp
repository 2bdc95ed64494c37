/*
 * Plays scripted games as separate processes and reports how they ended. A Journey names its
 * folders after the running test; Start builds the command line from a Setup, and Finish waits for
 * the exit code. Games and tests in step with each other use empty signal files in the shared
 * folder, which Signal writes and AwaitSignal watches for.
 */
#include "support/journey.h"

#include <random>
#include <thread>

namespace cw {
namespace {

/// With CHROMWALL_SHUFFLE=random each game shuffles its updates from a seed of its own, which the test prints so that
/// CHROMWALL_SHUFFLE=SEED repeats it. The game reads a number there itself.
std::optional<uint64_t> FreshShuffle() {
    const char* shuffle = std::getenv("CHROMWALL_SHUFFLE");
    if (!shuffle || std::string_view(shuffle) != "random") return std::nullopt;
    std::random_device device;
    return std::uniform_int_distribution<uint64_t>()(device);
}

}  // namespace

Journey::Journey() {
    // There is a current test only while one runs, so a Journey must be made inside a test or its
    // fixture.
    const std::string name = testing::UnitTest::GetInstance()->current_test_info()->name();
    m_scripts = ProgramFolder() / "test-sources/journeys" / name;
    m_folder = ProgramFolder() / "journeys" / name;
    // Clears the last run away, since a signal file left over would count as given at once.
    std::filesystem::remove_all(m_folder);
    std::filesystem::create_directories(m_folder);
}

Process Journey::Start(const std::string& script, const Setup& setup) const {
    std::vector<std::string> command{ProgramFolder() / "chromwall"};
    if (setup.headless) command.emplace_back("--headless");
    const auto add = [&](std::string option, std::string value) { command.insert(command.end(), {option, value}); };
    add("--script", m_scripts / (script + ".script"));
    add("--level", setup.level);
    add("--user", setup.user);
    add("--data", DataFolder(setup.user));
    if (setup.server.empty()) {
        // Without a server address, the game gets a settings file in place of the --server option.
        add("--settings", ProgramFolder() / "test-sources/journeys/own_server.yaml");
    } else {
        add("--server", setup.server);
    }
    // A game in real time gets no fixed seed; the others all play with seed 1.
    if (!setup.realTime) add("--seed", "1");
    // A --shuffle among the test's own arguments wins over a fresh seed, so the option is not
    // given twice.
    const bool shuffled = std::ranges::find(setup.arguments, "--shuffle") != setup.arguments.end();
    if (const std::optional<uint64_t> shuffle = FreshShuffle(); shuffle && !shuffled) {
        add("--shuffle", std::to_string(*shuffle));
        fmt::print("{} plays {} shuffled with seed {}\n", setup.user, script, *shuffle);
    }
    // The test's own arguments go last, after everything set here.
    command.insert(command.end(), setup.arguments.begin(), setup.arguments.end());
    return Process(command, m_folder, m_folder / fmt::format("{}-{}.txt", setup.user, script), setup.environment);
}

testing::AssertionResult Journey::Finish(Process& game) {
    if (game.Wait() == 0) return testing::AssertionSuccess();
    return testing::AssertionFailure() << "the game ended with " << game.Wait() << ":\n" << game.Output();
}

void Journey::SetUserId(const std::string& user, std::string_view id) const {
    // The game may not have run yet for this user, so the folder is made first.
    std::filesystem::create_directories(DataFolder(user));
    WriteFileAtomically(DataFolder(user) / "user_id.txt", AsBytes(id)).OrThrow();
}

Journey::Setup Journey::InRealm(std::string level, std::string user, std::string server, std::string_view realm) {
    return {.level = std::move(level),
            .user = std::move(user),
            .server = std::move(server),
            .realTime = true,
            .arguments = {"--realm", std::string(realm)}};
}

testing::AssertionResult Journey::Play(const std::string& script, const Setup& setup) const {
    Process game = Start(script, setup);
    return Finish(game);
}

void Journey::Signal(const std::string& name) const {
    WriteFileAtomically(m_folder / (name + ".signal"), {}).OrThrow();
}

testing::AssertionResult Journey::AwaitSignal(const std::string& name, Process& giver) const {
    // Waiting also ends when the giver does, so a game that crashes cannot hold the test for ever.
    const auto given = [&] { return std::filesystem::exists(m_folder / (name + ".signal")); };
    while (!given() && giver.IsRunning()) std::this_thread::sleep_for(std::chrono::milliseconds(5));
    // Looks once more, because the giver may have signalled just before it ended.
    if (given()) return testing::AssertionSuccess();
    return testing::AssertionFailure() << "no signal '" << name << "':\n" << giver.Output();
}

}  // namespace cw
