/*
 * Adds one frame length per tick to two running times, one scaled and one not; a stepped clock
 * never measures, so its frame length stays `Step`.
 */
#include "platform/core/clock.h"

#include <algorithm>

namespace cw {
namespace {

// A hitch such as a level load must not fling everything that moves.
constexpr float LongestFrameSeconds = 0.25f;
constexpr float ShortestFrameSeconds = 1e-5f;

}  // namespace

void Clock::Tick() {
    const auto now = std::chrono::steady_clock::now();
    // The first tick has no earlier one to measure from, so it counts as one `Step`.
    if (!m_stepped && m_frame > 0) {
        const float elapsed = std::chrono::duration<float>(now - m_lastTick).count();
        m_unscaledDelta = std::clamp(elapsed, ShortestFrameSeconds, LongestFrameSeconds);
    }
    m_lastTick = now;
    ++m_frame;
    m_now += Delta();
    m_unscaledNow += m_unscaledDelta;
}

std::chrono::system_clock::time_point Clock::CalendarTime() const {
    using namespace std::chrono;
    if (!m_stepped) return system_clock::now();
    return m_calendarStart + duration_cast<system_clock::duration>(duration<double>(m_unscaledNow));
}

}  // namespace cw
