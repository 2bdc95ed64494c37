/*
 * Draws every number from `Bits`, which advances the state, so the order of calls decides the
 * results.
 */
#include "platform/core/random.h"

namespace cw {

// SplitMix64.
uint64_t Random::Bits() {
    uint64_t bits = m_state += 0x9e3779b97f4a7c15;
    bits = (bits ^ (bits >> 30)) * 0xbf58476d1ce4e5b9;
    bits = (bits ^ (bits >> 27)) * 0x94d049bb133111eb;
    return bits ^ (bits >> 31);
}

float Random::Value() {
    // Keeps 24 bits, as many as a float holds exactly, so the result cannot round up to 1.
    return static_cast<float>(Bits() >> 40) * 0x1p-24f;
}

int Random::Range(int min, int max) {
    if (max <= min) return min;
    // In 64 bits, because `max - min` can overflow an int.
    return static_cast<int>(min + static_cast<int64_t>(Bits() % static_cast<uint64_t>(int64_t{max} - min)));
}

Vec2 Random::InsideUnitCircle() {
    const float radians = Range(0.0f, 2 * Pi);
    // Area grows with the square of the radius; without the root, points would crowd the centre.
    return Vec2(std::cos(radians), std::sin(radians)) * std::sqrt(Value());
}

Vec3 Random::InsideUnitSphere() {
    for (;;) {
        const Vec3 point{Range(-1.0f, 1.0f), Range(-1.0f, 1.0f), Range(-1.0f, 1.0f)};
        if (glm::dot(point, point) <= 1) return point;
    }
}

}  // namespace cw
