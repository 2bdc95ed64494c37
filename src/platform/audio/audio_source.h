#pragma once

#include <optional>

#include "platform/audio/audio_clip.h"
#include "platform/scene/component.h"

namespace cw {

class AudioMixer;

/// Plays one clip at a time from its object's position. The fields may be changed at any time; a new `Clip` is heard
/// from the next `Play`. Disabling it stops it.
class AudioSource : public Component {
public:
    Asset<AudioClip> Clip;
    Asset<AudioMixer> Mixer;
    float Volume = 1;
    float Pitch = 1;
    bool Loop = false;
    bool Mute = false;
    bool PlayOnEnable = false;
    bool Positional = true;  ///< Otherwise it is heard the same everywhere.
    float MinDistance = 1;   ///< Metres within which it is at full volume.
    float MaxDistance = 60;  ///< Metres at which it has faded to nothing.

    static void Describe(TypeInfo<AudioSource>& type);

    /// From the beginning.
    void Play() { PlayDelayed(0); }
    void PlayDelayed(float seconds);
    /// From `seconds` into the clip.
    void PlayFrom(float seconds);
    void Stop();
    void Pause();
    void Resume();
    /// True while it waits out a delay too; false while it is paused.
    bool IsPlaying() const;
    void SetVolume(float volume) { Volume = volume; }

private:
    void OnEnable() override;
    void OnLateUpdate() override;
    void OnDisable() override { Stop(); }

    /// What the voice was last given: each change costs the mixer an update.
    struct Settings {
        float gain = 0, pitch = 0;
        bool loop = false, relative = false;
        float minDistance = 0;
        Vec3 position{0};

        bool operator==(const Settings&) const = default;
    };

    void Begin();
    void Apply();
    bool HasEnded() const;

    Asset<AudioClip> m_playing;         ///< Keeps the buffer alive while the voice reads it.
    unsigned m_voice = 0;               ///< Held only while sounding or paused: there are few of them.
    std::optional<Settings> m_applied;  ///< Of this voice.
    std::optional<float> m_delay;
    bool m_paused = false;
};

}  // namespace cw
