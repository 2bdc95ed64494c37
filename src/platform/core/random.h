#pragma once

#include <cstdint>

#include "platform/core/math.h"

namespace cw {

/// A small generator that gives the same numbers for a seed on every machine. Not for secrets.
class Random {
public:
    explicit Random(uint64_t seed) : m_state(seed) {}

    uint64_t Bits();
    /// From 0 up to but not including 1.
    float Value();
    float Range(float min, float max) { return min + (max - min) * Value(); }
    /// From `min` up to but not including `max`; `min` when that range is empty.
    int Range(int min, int max);
    Vec2 InsideUnitCircle();
    Vec3 InsideUnitSphere();

    /// Every order is equally likely.
    template <class List>
    void Shuffle(List& list) {
        for (int n = static_cast<int>(list.size()); n > 1; --n) std::swap(list[Range(0, n)], list[n - 1]);
    }

private:
    uint64_t m_state;
};

}  // namespace cw
