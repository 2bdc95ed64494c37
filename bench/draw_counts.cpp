/*
 * Tours the listed levels, each in a new game with guests in the room and the phone open, and
 * keeps the highest draw counts of an eye's view. The two figures share this tour but run it
 * separately, each returning one half of the result. Progress goes to stderr, apart from the
 * results.
 */
#include "bench_game.h"
#include "figure.h"
#include "level_list.h"
#include "platform/render/scene_renderer.h"
#include "room_guests.h"

namespace cw {
namespace {

/// The most that one eye's view took in any frame of any level, with the phone out and three others in the room.
DrawCounts WorstEye(std::string_view figure) {
    constexpr int Guests = 3, SettlingFrames = 36, Frames = 72;
    DrawCounts worst;
    std::string mostCalls, mostTriangles;
    for (const std::string& level : ListedLevels()) {
        BenchGame game(level);
        // The guests are held until the level's last frame and, being declared after the game,
        // leave before it ends.
        const auto guests = InviteGuests(game, game.GoOnline(), Guests);
        game.OpenPhone();
        DrawCounts here;
        for (int frame = 0; frame < SettlingFrames + Frames; ++frame) {
            game.Step();
            game.Draw();
            // The first 36 frames are stepped and drawn like the rest but not counted.
            if (frame < SettlingFrames) continue;
            const DrawCounts eye = Service<SceneRenderer>().LastViewCounts();
            // The two maxima are independent: frames of 100 calls with 50000 triangles and 80
            // calls with 70000 give 100 and 70000.
            here = {std::max(here.drawCalls, eye.drawCalls), std::max(here.triangles, eye.triangles)};
        }
        fmt::print(stderr, "{}: {:<24}{:>6} draw calls {:>8} triangles\n", figure, level, here.drawCalls,
                   here.triangles);
        // Calls and triangles may peak in different levels, so each has its own name. On a tie the
        // earlier level keeps it.
        if (here.drawCalls > worst.drawCalls) worst.drawCalls = here.drawCalls, mostCalls = level;
        if (here.triangles > worst.triangles) worst.triangles = here.triangles, mostTriangles = level;
    }
    fmt::print(stderr, "{}: the most draw calls are in {}, the most triangles in {}\n", figure, mostCalls,
               mostTriangles);
    return worst;
}

const Figure::Registration calls({"draw_calls_per_eye", 150,
                                  "the most draw calls of one eye: any level, phone out, four players",
                                  [] { return static_cast<double>(WorstEye("draw_calls_per_eye").drawCalls); }});

const Figure::Registration triangles({"triangles_per_eye", 250000,
                                      "the most triangles of one eye: any level, phone out, four players",
                                      [] { return static_cast<double>(WorstEye("triangles_per_eye").triangles); }});

}  // namespace
}  // namespace cw
