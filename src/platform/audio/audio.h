#pragma once

#include "platform/scene/world.h"

namespace cw {

class AudioClip;

/// The sound output. Where there are no speakers it mixes into memory, in step with the game's clock, so that sounds
/// start and end just the same.
class Audio : public System {
public:
    enum class Output { Speakers, Memory };

    explicit Audio(Output output = Output::Memory);
    ~Audio() override;

    /// The root mean square of the last frame's mix, from 0 to 1. Known only while mixing into memory.
    float Loudness() const { return m_loudness; }

    /// A source has begun to play a clip.
    Event<const AudioClip&> OnClipStarted;

private:
    void OnRender() override;

    bool m_inMemory = false;
    std::vector<float> m_mix;
    double m_framesOwed = 0;
    float m_loudness = 0;
};

/// The ears: positional sound is heard from this object.
class AudioListener : public Component {
    void OnLateUpdate() override;
};

/// A volume control that a group of sources share. The mixer "Music" has the parameter "MusicVolume", and so on.
class AudioMixer {
public:
    explicit AudioMixer(std::string_view name) : m_parameter(std::string(name) + "Volume") {}

    /// One of those that "mixers.yaml" lists. It keeps its setting for the whole run.
    static Result<Asset<AudioMixer>> Load(std::string_view name);

    /// Minus infinity is silence. False for a parameter that this mixer does not have.
    bool SetParameter(std::string_view name, float decibels);
    float Gain() const { return m_gain; }

private:
    std::string m_parameter;
    float m_gain = 1;
};

inline float GainToDecibels(float gain) {
    return 20 * std::log10(gain);
}

}  // namespace cw
