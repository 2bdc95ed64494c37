#pragma once

#include <span>

#include "platform/scene/component.h"

namespace cw {

/// Plays a voice that arrives a frame at a time, from where its object is. Mono, 16 bits, `SampleRate`.
class VoiceSpeaker : public Component {
public:
    static constexpr int SampleRate = 48000;

    float Volume = 1;
    bool Mute = false;
    float MinDistance = 1;   ///< Metres within which it is at full volume.
    float MaxDistance = 30;  ///< Metres at which it has faded to nothing.

    static void Describe(TypeInfo<VoiceSpeaker>& type);

    void Queue(std::span<const int16_t> samples);
    /// Frames queued and not yet heard.
    int Queued() const;

private:
    void OnLateUpdate() override;
    void OnDisable() override;
    void Reclaim();

    unsigned m_voice = 0;
    std::vector<unsigned> m_free;
};

}  // namespace cw
