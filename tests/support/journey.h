#pragma once

#include "support/process.h"
#include "support/test_world.h"

namespace cw {

/// Plays the real game with the scripts in tests/journeys/NAME/, where NAME is that of the running `TEST(journey,
/// NAME)`. Pictures, logs and each player's data folder are left in build/journeys/NAME/.
class Journey {
public:
    struct Setup {
        std::string level = "StartScreen";
        std::string user = "player";  ///< Also the name of the data folder, which lasts through the journey.
        std::string server;           ///< Without one the game starts its own, which nobody else can find.
        bool realTime = false;        ///< For a run that talks to another process.
        bool headless = true;         ///< Without, the game opens a window on the display that `environment` names.
        std::vector<std::string> arguments;
        std::vector<std::string> environment;
    };

    Journey();

    /// Starts the game on "SCRIPT.script".
    Process Start(const std::string& script, const Setup& setup) const;
    /// Waits for a game's end. Succeeds when its script has run through.
    static testing::AssertionResult Finish(Process& game);
    testing::AssertionResult Play(const std::string& script, const Setup& setup) const;

    const Path& Folder() const { return m_folder; }
    /// A file beside the scripts.
    Path Source(const std::string& name) const { return m_scripts / name; }
    Path DataFolder(const std::string& user = "player") const { return m_folder / user; }
    /// Gives that player the platform user id, which the game otherwise draws for itself.
    void SetUserId(const std::string& user, std::string_view id) const;
    /// A player of the rooms of `realm`, as a player in multiplayer mode from the start.
    static Setup InRealm(std::string level, std::string user, std::string server, std::string_view realm);

    // The test's side of the scripts' signals.
    void Signal(const std::string& name) const;
    /// Fails when `giver` ends without having given it.
    testing::AssertionResult AwaitSignal(const std::string& name, Process& giver) const;

private:
    Path m_scripts;
    Path m_folder;
};

}  // namespace cw
