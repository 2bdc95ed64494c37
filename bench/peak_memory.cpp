/*
 * Paints the wagon's wall, saves it, loads it back and returns the peak of resident memory. One
 * painted texel is read before the save and again after the load, so a run that loses the paint
 * throws instead of giving a figure. Every wait steps the game until its condition holds, and the
 * load takes the folder that the save event handed over.
 */
#include <cstdlib>

#include "app/player_view.h"
#include "artwork/storage/headset_storage.h"
#include "bench_game.h"
#include "figure.h"
#include "paint/surface/paint_texture.h"
#include "paint/surface/paintable_object.h"
#include "platform/render/graphics.h"
#include "player/phone/phone.h"
#include "process_memory.h"

namespace cw {
namespace {

/// A texel of the paint layer that the can has covered, found along its middle row.
IVec2 PaintedTexel(const PaintTexture& wall) {
    const IVec2 size = wall.Size();
    Image row(size.x, 1);
    // One row is read, not the whole layer, so that this check adds little to the peak being
    // measured.
    Service<Graphics>().Read(*wall.GetPaintRT(), {0, size.y / 2, size.x, 1}, row, {0, 0});
    for (int x = 0; x < size.x; ++x) {
        if (row.At(x, 0).a > 0.5f) return {x, size.y / 2};
    }
    throw std::runtime_error("the can did not paint the middle of the wall");
}

// Tests `done` before the first step, so a condition that already holds returns at once. The limit
// is counted in `GameTime`, not by the wall clock.
void StepUntil(BenchGame& game, const std::function<bool()>& done, std::string_view what) {
    constexpr double PatienceSeconds = 120;
    const double started = GameTime();
    while (!done()) {
        if (GameTime() - started > PatienceSeconds) throw std::runtime_error(fmt::format("{} never ended", what));
        game.Step();
    }
}

/// The wagon has the largest wall, and a save and a load each hold its layers more than once on their way.
double PeakMemory() {
    // Mesa reads this when the graphics start, so it must be set before the game is made. Textures
    // drawn in software lie in the process's own memory and so count as resident.
    setenv("LIBGL_ALWAYS_SOFTWARE", "1", 1);
    BenchGame game("Train_Gondola");
    if (!Service<Graphics>().IsSoftware()) throw std::runtime_error("the graphics are not in software");
    game.PaintAcross();
    const PaintTexture& wall = *PaintableObject::CurrentPaint();
    const IVec2 painted = PaintedTexel(wall);
    const Color colour = Service<Graphics>().ReadTexel(*wall.GetPaintRT(), painted);

    CWVR_IO& storage = *CWVR_IO::Instance();
    std::optional<Path> saved;
    const Phone& phone = *Phone::Instance();
    CWVR_IO_Android::OnSaveEvent.Add(&phone, [&](const Path& folder) { saved = folder; });
    storage.Save(phone.Camera);
    StepUntil(
        game, [&] { return saved.has_value(); }, "the save");
    CWVR_IO_Android::OnSaveEvent.Remove(&phone);
    StepUntil(game, IsPlayerReleased, "the end of the save");

    storage.Load(saved->string());
    // The player is still released when the load is asked for; waiting for the release alone could
    // end before the load had begun.
    StepUntil(
        game, [] { return !IsPlayerReleased(); }, "the start of the load");
    StepUntil(game, IsPlayerReleased, "the load");
    if (Service<Graphics>().ReadTexel(*PaintableObject::CurrentPaint()->GetPaintRT(), painted) != colour) {
        throw std::runtime_error("the load did not bring the paint back");
    }
    return PeakResidentMiB();
}

const Figure::Registration registration({"peak_memory_mb", 900,
                                         "the most memory (MiB) held through painting, saving and loading the wagon",
                                         PeakMemory});

}  // namespace
}  // namespace cw
