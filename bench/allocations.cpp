#include <cstdlib>
#include <new>

#include "bench_game.h"
#include "figure.h"
#include "paint/surface/paint_texture.h"
#include "paint/surface/paintable_object.h"
#include "platform/web/web_request.h"

namespace {

thread_local size_t allocations = 0;

}  // namespace

// Every container and smart pointer comes through here. The graphics driver, being C, does not.
void* operator new(size_t size) {
    ++allocations;
    if (void* memory = std::malloc(std::max<size_t>(size, 1))) return memory;
    throw std::bad_alloc();
}

[[gnu::noinline]] void operator delete(void* memory) noexcept {
    std::free(memory);
}

[[gnu::noinline]] void operator delete(void* memory, size_t) noexcept {
    std::free(memory);
}

namespace cw {
namespace {

// The game asks the backend every few seconds, for its presence and its mailbox, even offline. Such a frame is no
// steady one: a frame counts only if no request was on its way as it began or as it ended.
double AllocationsPerSprayFrame() {
    constexpr int WarmUpFrames = 72, Frames = 144;
    BenchGame game("Alleyway");
    const auto spray = [&] {
        game.SprayOn();
        game.Step();
        game.Draw();
    };
    for (int frame = 0; frame < WarmUpFrames; ++frame) spray();
    PaintableObject::CurrentPaint()->ClearTexture();
    size_t made = 0;
    int steady = 0;
    for (int frame = 0; frame < Frames; ++frame) {
        const bool talkedBefore = WebRequest::UnderWay() > 0;
        const size_t before = allocations;
        spray();
        if (talkedBefore || WebRequest::UnderWay() > 0) continue;
        made += allocations - before;
        ++steady;
    }
    if (!PaintableObject::CurrentPaint()->IsDirty()) throw std::runtime_error("the can did not paint");
    if (steady < Frames / 2) throw std::runtime_error("the backend was asked in most frames");
    return static_cast<double>(made) / steady;
}

const Figure::Registration registration(
    {"allocations_per_spray_frame", 0,
     "heap allocations in a steady frame of spraying offline, picture included, backend calls aside",
     AllocationsPerSprayFrame});

}  // namespace
}  // namespace cw
