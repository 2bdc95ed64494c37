#pragma once

#include "platform/scene/assets.h"
#include "platform/scene/component.h"

namespace cw {

class AudioClip;
class AudioSource;

/// The background music: random tracks from a pool, one after another, for the whole run. Others fade it out and
/// bring it back; a later copy removes itself.
class Music : public Component, public SceneWide<Music> {
public:
    std::vector<Asset<AudioClip>> TrackPool;
    Ref<cw::AudioSource> SoundSource;  ///< Kept for the scene; the player uses the source on its own object.
    Ref<cw::AudioSource> m_AudioSource;
    float defaultVolume = 0.1f;
    float volume = 1;
    float FadeSpeed = 0.01f;  ///< Volume per second.
    bool m_isFadingOut = false;
    bool m_isPaused = false;

    static void Describe(TypeInfo<Music>& type);

    Ref<cw::AudioSource> AudioSource() const { return m_AudioSource; }
    void Play(float delay, bool randomize);
    void RandomizeTrack();
    /// Fades out at `FadeSpeed`, whatever is asked.
    void Stop(float fadeout);
    void UnPause();
    /// At once, until the next `Play` or `UnPause`.
    void SetVolume(float newVolume);

private:
    void OnWake() override;
    void OnUpdate() override;

    bool m_warnedOfEmptyPool = false;
};

}  // namespace cw
