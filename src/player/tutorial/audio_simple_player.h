#pragma once

#include "platform/audio/audio_clip.h"
#include "platform/scene/component.h"

namespace cw {

class AudioSource;

/// Plays voice clips by name through the audio source on its object; each replaces the one playing.
class AudioSimplePlayer : public Component {
public:
    std::vector<Asset<AudioClip>> AudioClips;

    static void Describe(TypeInfo<AudioSimplePlayer>& type);

    /// A name without a clip leaves what is playing alone. Of several clips of one name, the last plays.
    void Play(std::string_view name);

private:
    void OnWake() override;

    Ref<AudioSource> m_AudioSource;
};

}  // namespace cw
