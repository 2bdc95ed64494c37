#pragma once

#include <chrono>
#include <cstdint>

namespace cw {

/// The game's time, in seconds. It moves once a frame.
class Clock {
public:
    /// Seconds per frame of a stepped run, and per physics step of any run.
    static constexpr float Step = 1.0f / 72;

    /// A stepped clock takes `Step` a frame however long the frame really took, so that a run repeats.
    explicit Clock(bool stepped) : m_stepped(stepped) {}

    void Tick();

    bool IsStepped() const { return m_stepped; }
    uint64_t Frame() const { return m_frame; }
    double Now() const { return m_now; }
    float Delta() const { return m_unscaledDelta * m_scale; }
    double UnscaledNow() const { return m_unscaledNow; }
    float UnscaledDelta() const { return m_unscaledDelta; }
    void SetScale(float scale) { m_scale = scale; }

    /// The date and time of day. In a stepped run it keeps pace with the frames.
    std::chrono::system_clock::time_point CalendarTime() const;

private:
    bool m_stepped;
    uint64_t m_frame = 0;
    double m_now = 0;
    double m_unscaledNow = 0;
    float m_unscaledDelta = Step;
    float m_scale = 1;
    std::chrono::steady_clock::time_point m_lastTick;
    std::chrono::system_clock::time_point m_calendarStart = std::chrono::system_clock::now();
};

}  // namespace cw
