#pragma once

#include "platform/audio/audio_source.h"
#include "platform/scene/world.h"

namespace cw {

/// The one-shot sounds of "sound_effects.yaml", played by name. They play on through a level change.
class SoundLibrary : public System {
public:
    struct Options {
        std::optional<Vec3> position;  ///< Without one it is heard the same everywhere.
        float volume = 1;
        float pitch = 1;
        float delay = 0;
    };

    SoundLibrary();

    /// False when there is no such entry.
    bool Play(std::string_view name, const Options& options);

private:
    struct Entry {
        std::string clip;
        float volume = 1;
        float pitchVariation = 0;  ///< Each play is up to this much higher or lower.

        static void Describe(TypeInfo<Entry>& type);
    };

    AudioSource& IdleSource();

    std::map<std::string, Entry, std::less<>> m_entries;
    std::vector<Ref<AudioSource>> m_sources;
};

}  // namespace cw
