#pragma once

#include <cstdint>
#include <vector>

namespace cw {

class AudioClip;

/// Amplitudes from 0 (still) to 255 (strongest).
struct HapticClip {
    static constexpr int SamplesPerSecond = 320;

    std::vector<uint8_t> samples;

    /// Follows the loudness of the sound.
    static HapticClip FromAudio(const AudioClip& audio);
};

/// Plays clips on one hand, one after another.
class HapticChannel {
public:
    void Queue(const HapticClip& clip);
    /// Drops whatever is playing or waiting.
    void Preempt(const HapticClip& clip);

    /// Plays on for that long, and gives the strongest amplitude in that time, from 0 to 1.
    float Advance(float seconds);

private:
    std::vector<uint8_t> m_waiting;
    float m_samplesDue = 0;
};

}  // namespace cw
