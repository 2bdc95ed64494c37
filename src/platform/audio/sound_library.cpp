/*
 * Looks up an entry by name, takes a source that is not playing, sets it up from the entry and the
 * caller's options, and starts it. Sources are kept and reused, so their number grows only when
 * none is idle.
 */
#include "platform/audio/sound_library.h"

#include "platform/scene/type_info.h"

namespace cw {

void SoundLibrary::Entry::Describe(TypeInfo<Entry>& type) {
    type.Field("clip", &Entry::clip).Field("volume", &Entry::volume).Field("pitchVariation", &Entry::pitchVariation);
}

SoundLibrary::SoundLibrary()
    : m_entries(Decode<decltype(m_entries)>(*World::Current().Files().ReadData("sound_effects.yaml"))) {}

bool SoundLibrary::Play(std::string_view name, const Options& options) {
    const auto found = m_entries.find(name);
    if (found == m_entries.end()) return false;
    const Entry& entry = found->second;

    AudioSource& source = IdleSource();
    source.Clip = *LoadAsset<AudioClip>(entry.clip);
    source.Volume = entry.volume * options.volume;
    // With a pitch of 1 and a variation of 0.1 this falls between 0.9 and 1.1.
    source.Pitch = options.pitch * (1 + Chance().Range(-entry.pitchVariation, entry.pitchVariation));
    source.Positional = options.position.has_value();
    source.Owner().SetPosition(options.position.value_or(Vec3()));
    source.PlayDelayed(options.delay);
    return true;
}

AudioSource& SoundLibrary::IdleSource() {
    for (const Ref<AudioSource>& source : m_sources) {
        // A source waiting out its delay counts as playing, so it is not taken.
        if (source && !source->IsPlaying()) return *source;
    }
    Object& holder = World::Current().CreateObject("SoundEffect");
    holder.MakePersistent();
    AudioSource& source = holder.Add<AudioSource>();
    source.MinDistance = 2;
    m_sources.push_back(source);
    return source;
}

}  // namespace cw
