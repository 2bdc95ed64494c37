/*
 * Reads the options, starts the companion server and sleeps until SIGINT or SIGTERM arrives.
 * Leaving main then destroys the server object, so a normal end runs its destructor.
 */
#include <CLI/CLI.hpp>
#include <csignal>

#include "platform/core/data_folder.h"
#include "server/companion_server.h"

int main(int argc, char** argv) {
    cw::ServerOptions options{.dataFolder = cw::DefaultDataFolder() / "Server"};
    CLI::App line("Chromwall's companion server: the gallery, its files, and the rooms.", "chromwall-server");
    line.add_option("--data", options.dataFolder, "Where it keeps what it is given")->type_name("DIR");
    line.add_option("--listen", options.address, "0.0.0.0 lets other machines in; there are no accounts")
        ->type_name("ADDRESS")
        ->capture_default_str();
    line.add_option("--port", options.port, "0 takes any free one")->check(CLI::Range(0, 65535))->capture_default_str();
    // Returns from main by itself on a wrong option and after printing the help.
    CLI11_PARSE(line, argc, argv);

    // Blocked before any thread starts, so that they all leave these to the wait below.
    sigset_t endings;
    sigemptyset(&endings);
    for (const int signal : {SIGINT, SIGTERM}) sigaddset(&endings, signal);
    pthread_sigmask(SIG_BLOCK, &endings, nullptr);

    const auto server = cw::CompanionServer::Start(options);
    if (!server) {
        fmt::print(stderr, "chromwall-server: {}\n", server.Message());
        return EXIT_FAILURE;
    }
    // Prints the port in use, which differs from the option when that is 0.
    fmt::print("Listening on {}:{}\n", options.address, (*server)->Port());
    // Into a pipe or a file stdout is buffered in blocks, and the line would otherwise wait there
    // while the server runs.
    std::fflush(stdout);
    int received = 0;
    sigwait(&endings, &received);
}
