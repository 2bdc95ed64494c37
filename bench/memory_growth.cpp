#include "app/player_view.h"
#include "bench_game.h"
#include "figure.h"
#include "player/menus/ui_event_load_level.h"
#include "process_memory.h"

namespace cw {
namespace {

/// Goes to `level` as the phone's level list does, sprays for a second there, and lets the level settle.
void Visit(BenchGame& game, const std::string& level) {
    constexpr double PatienceSeconds = 60, SprayingSeconds = 1, SettlingSeconds = 1;
    UIEventLoadLevel& button = World::Current().CreateObject("LevelButton").Add<UIEventLoadLevel>();
    button.LevelName = level;
    button.OnClicked();
    const double started = GameTime();
    while (World::Current().ActiveSceneName() != level || !IsPlayerReleased()) {
        if (GameTime() - started > PatienceSeconds) throw std::runtime_error("the player never arrived in " + level);
        game.Step();
    }
    for (const double sprayed = GameTime(); GameTime() - sprayed < SprayingSeconds;) {
        game.SprayOn();
        game.Step();
    }
    game.StopSpraying();
    for (const double settled = GameTime(); GameTime() - settled < SettlingSeconds;) game.Step();
}

/// Round a ring of six levels, the heaviest among them, so that both readings are taken in the same one.
double MemoryGrowth() {
    constexpr int FirstChanges = 6, Changes = 30;
    const std::array<std::string, 6> ring{"Alleyway", "Train_Gondola", "Cinema", "CameraRoom", "Subway", "Underpass"};
    BenchGame game(ring[0]);
    double afterFirst = 0;
    for (int change = 1; change <= Changes; ++change) {
        Visit(game, ring[change % ring.size()]);
        if (change == FirstChanges) afterFirst = ResidentMiB();
    }
    return ResidentMiB() / afterFirst;
}

const Figure::Registration registration({"memory_growth_30_levels", 1.05,
                                         "resident memory after 30 changes of level / after the first six",
                                         MemoryGrowth});

}  // namespace
}  // namespace cw
