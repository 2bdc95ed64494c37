#include <chrono>

#include "bench_game.h"
#include "figure.h"
#include "multiplayer/network_manager.h"
#include "platform/render/graphics.h"
#include "room_guests.h"

namespace cw {
namespace {

/// The frame without its picture: systems, physics, components, routines, animation and the room's traffic, as the
/// lobby runs them with eleven others about. The picture is drawn between frames, as in a headset, but not timed.
double LogicShareOfFrame() {
    constexpr int Guests = 11, SettlingFrames = 72, Frames = 288;
    BenchGame game(std::string(NetworkManager::LobbyName));
    const auto guests = InviteGuests(game, game.GoOnline(), Guests);
    const RoomService& rooms = Service<RoomService>();
    fmt::print(stderr, "logic_share_of_frame: {} players in the room {}\n", rooms.PlayerList().size(),
               rooms.RoomName());
    std::vector<double> seconds;
    int64_t drawnInLogic = 0;
    for (int frame = 0; frame < SettlingFrames + Frames; ++frame) {
        const int64_t callsBefore = Service<Graphics>().Counts().drawCalls;
        const auto start = std::chrono::steady_clock::now();
        game.Step();
        const double taken = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        if (frame >= SettlingFrames) {
            seconds.push_back(taken);
            drawnInLogic += Service<Graphics>().Counts().drawCalls - callsBefore;
        }
        game.Draw();
    }
    if (drawnInLogic > 0) {
        throw std::runtime_error(fmt::format("the frames drew {} times outside the picture", drawnInLogic));
    }
    std::ranges::nth_element(seconds, seconds.begin() + Frames / 2);
    return seconds[Frames / 2] * 72;
}

const Figure::Registration registration({"logic_share_of_frame", 0.1,
                                         "the lobby's median frame without its picture, 12 players / 1/72 s",
                                         LogicShareOfFrame});

}  // namespace
}  // namespace cw
