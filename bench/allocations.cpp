#include <cstdlib>
#include <new>

#include "bench_game.h"
#include "figure.h"
#include "paint/surface/paint_texture.h"
#include "paint/surface/paintable_object.h"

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

double AllocationsPerSprayFrame() {
    constexpr int WarmUpFrames = 72, Frames = 144;
    BenchGame game("Alleyway");
    const auto spray = [&](int frames) {
        for (int frame = 0; frame < frames; ++frame) {
            game.SprayOn();
            game.Step();
            game.Draw();
        }
    };
    spray(WarmUpFrames);
    PaintableObject::CurrentPaint()->ClearTexture();
    const size_t before = allocations;
    spray(Frames);
    const size_t made = allocations - before;
    if (!PaintableObject::CurrentPaint()->IsDirty()) throw std::runtime_error("the can did not paint");
    return static_cast<double>(made) / Frames;
}

const Figure::Registration registration({"allocations_per_spray_frame", 0,
                                         "heap allocations in a steady frame of spraying offline, picture included",
                                         AllocationsPerSprayFrame});

}  // namespace
}  // namespace cw
