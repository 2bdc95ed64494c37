/*
 * Pairs decoded samples with the OpenAL buffer made from them, shared through `Asset` by the
 * sources that play it.
 */
#pragma once

#include <span>

#include "platform/formats/wave.h"
#include "platform/scene/assets.h"

namespace cw {

/// A mono sound held in memory, from "sounds/NAME.wav".
class AudioClip {
public:
    AudioClip(std::string name, Wave wave);
    ~AudioClip();
    // A copy would hold the same buffer name, and both destructors would delete it.
    AudioClip(const AudioClip&) = delete;
    AudioClip& operator=(const AudioClip&) = delete;

    static Result<Asset<AudioClip>> Load(std::string_view name);

    const std::string& Name() const { return m_name; }
    std::span<const int16_t> Samples() const { return m_wave.samples; }
    int SampleRate() const { return m_wave.sampleRate; }
    /// In seconds.
    float Length() const { return static_cast<float>(m_wave.samples.size()) / static_cast<float>(m_wave.sampleRate); }

private:
    friend class AudioSource;

    std::string m_name;
    Wave m_wave;
    // The OpenAL name, which `AudioSource` attaches to its voice.
    unsigned m_buffer = 0;
};

}  // namespace cw
