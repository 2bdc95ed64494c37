/*
 * Turns sound into a coarse track of peaks and plays such tracks back at the pace of the frames.
 */
#include "platform/headset/haptic_channel.h"

#include "platform/audio/audio_clip.h"

namespace cw {

HapticClip HapticClip::FromAudio(const AudioClip& audio) {
    const std::span<const int16_t> sound = audio.Samples();
    // At 48000 samples per second, 150 of them share one amplitude.
    const size_t stride = std::max(1, audio.SampleRate() / SamplesPerSecond);
    HapticClip clip;
    clip.samples.resize((sound.size() + stride - 1) / stride);
    for (size_t i = 0; i < sound.size(); ++i) {
        uint8_t& peak = clip.samples[i / stride];
        // Without the cap, -32768 would give 256 and wrap to 0.
        peak = std::max<int>(peak, std::min(std::abs(sound[i]) / 128, 255));
    }
    return clip;
}

void HapticChannel::Queue(const HapticClip& clip) {
    m_waiting.insert(m_waiting.end(), clip.samples.begin(), clip.samples.end());
}

void HapticChannel::Preempt(const HapticClip& clip) {
    m_waiting.clear();
    Queue(clip);
}

float HapticChannel::Advance(float seconds) {
    if (m_waiting.empty()) return m_samplesDue = 0;
    m_samplesDue += seconds * HapticClip::SamplesPerSecond;
    // After 0.01 seconds 3.2 samples are due: three go and 0.2 is carried over. With none due, the
    // front one is felt but stays.
    const auto played = std::min(static_cast<ptrdiff_t>(m_samplesDue), std::ssize(m_waiting));
    m_samplesDue -= static_cast<float>(played);
    const uint8_t peak = *std::max_element(m_waiting.begin(), m_waiting.begin() + std::max<ptrdiff_t>(played, 1));
    m_waiting.erase(m_waiting.begin(), m_waiting.begin() + played);
    return peak / 255.0f;
}

}  // namespace cw
