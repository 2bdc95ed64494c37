/*
 * Finds a voice clip by name in a list and plays it on the audio source that was fetched on wake.
 */
#include "player/tutorial/audio_simple_player.h"

#include "platform/audio/audio_source.h"
#include "platform/scene/type_info.h"

namespace cw {

REGISTER_COMPONENT(AudioSimplePlayer);

void AudioSimplePlayer::Describe(TypeInfo<AudioSimplePlayer>& type) {
    type.Field("AudioClips", &AudioSimplePlayer::AudioClips).Operation("Play", &AudioSimplePlayer::Play);
}

void AudioSimplePlayer::OnWake() {
    m_AudioSource = Owner().Get<AudioSource>();
}

void AudioSimplePlayer::Play(std::string_view name) {
    Asset<AudioClip> chosen;
    for (const Asset<AudioClip>& clip : AudioClips) {
        // Empty slots are skipped. There is no break at a match, which is what lets a later clip
        // of the same name win.
        if (clip && clip->Name() == name) chosen = clip;
    }
    if (!chosen || !m_AudioSource) return;
    m_AudioSource->Clip = chosen;
    m_AudioSource->Play();
}

}  // namespace cw
