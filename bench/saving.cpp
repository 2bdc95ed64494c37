#include <algorithm>
#include <chrono>

#include "artwork/storage/headset_storage.h"
#include "bench_game.h"
#include "figure.h"
#include "paint/surface/paint_texture.h"
#include "paint/surface/paintable_object.h"
#include "platform/headset/headset.h"
#include "platform/headset/scripted_device.h"
#include "player/phone/phone.h"

namespace cw {
namespace {

/// A save reads the wall back a strip a frame and leaves the encoding and writing to workers, so that only the one
/// frame that renders the 1920 x 1080 snapshot should be much longer than the others. The best of three saves, since
/// a busy machine can slow any frame.
double SecondLongestSavingFrame() {
    constexpr int PaintingFrames = 72, PlainFrames = 144, Saves = 3;
    constexpr double PatienceSeconds = 60;
    BenchGame game("Alleyway", false);
    for (int frame = 0; frame < PaintingFrames; ++frame) {
        game.SprayOn();
        game.Step();
        game.Draw();
    }
    dynamic_cast<ScriptedDevice&>(Service<Headset>().Device()).next.controllers[Side::Right].trigger = 0;
    if (!PaintableObject::CurrentPaint()->IsDirty()) throw std::runtime_error("the can did not paint");

    const auto timedFrame = [&] {
        const auto start = std::chrono::steady_clock::now();
        game.Step();
        game.Draw();
        return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    };
    std::vector<double> plain;
    for (int frame = 0; frame < PlainFrames; ++frame) plain.push_back(timedFrame());
    std::ranges::nth_element(plain, plain.begin() + PlainFrames / 2);
    const double median = plain[PlainFrames / 2];

    int saved = 0;
    const Phone& phone = *Phone::Instance();
    CWVR_IO_Android::OnSaveEvent.Add(&phone, [&] { ++saved; });
    double best = std::numeric_limits<double>::infinity();
    while (saved < Saves) {
        const double started = GameTime();
        const int before = saved;
        CWVR_IO::Instance()->Save(phone.Camera);
        std::vector<double> frames;
        while (saved == before) {
            if (GameTime() - started > PatienceSeconds) throw std::runtime_error("the save never ended");
            frames.push_back(timedFrame());
        }
        if (frames.size() < 2) throw std::runtime_error("the save took a single frame");
        std::ranges::nth_element(frames, frames.begin() + 1, std::greater());
        best = std::min(best, frames[1] / median);
    }
    return best;
}

const Figure::Registration registration({"second_longest_saving_frame", 3,
                                         "the second-longest frame of saving a piece / the median frame, best of three",
                                         SecondLongestSavingFrame});

}  // namespace
}  // namespace cw
