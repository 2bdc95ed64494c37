/*
 * Plays sounds by name from the sound library, and applies the stored volumes when it starts. The
 * music's volume goes to the album and radio players as well as to its mixer, while spray and
 * ambience go to their mixers alone.
 */
#include "player/feedback/audio_helper.h"

#include "levels/album_player.h"
#include "levels/radio_player.h"
#include "platform/audio/audio.h"
#include "platform/audio/sound_library.h"
#include "platform/scene/type_info.h"

namespace cw {
namespace {

void PlayEntry(std::string_view name, const SoundLibrary::Options& options) {
    // An unknown name is logged and otherwise ignored, so the caller carries on without the sound.
    if (Service<SoundLibrary>().Play(name, options)) return;
    LogError("Trying to play a sound that doesnt exist in the db : {}", name);
}

void ApplyStoredVolume(AudioMixer& mixer, std::string_view key) {
    // One key names both the preference and the mixer's parameter, so the two must match. Nothing
    // stored counts as a gain of 1.
    mixer.SetParameter(key, GainToDecibels(Prefs().GetFloat(key, 1)));
}

}  // namespace

void AudioHelper::Describe(TypeInfo<AudioHelper>& type) {
    type.Field("AudioMixerMusic", &AudioHelper::AudioMixerMusic)
        .Field("AudioMixerAmbience", &AudioHelper::AudioMixerAmbience)
        .Field("AudioMixerSpray", &AudioHelper::AudioMixerSpray);
}

void AudioHelper::Play(std::string_view soundFxName) {
    PlayEntry(soundFxName, {});
}

void AudioHelper::Play(std::string_view soundFxName, Vec3 position, float volume, float delay) {
    PlayEntry(soundFxName, {.position = position, .volume = volume, .delay = delay});
}

void AudioHelper::OnStart() {
    // A boombox in the first level plays at the music's volume.
    const float music = Prefs().GetFloat("MusicVolume", 1);
    // Either player may be absent and is then skipped. They take the gain as stored, whereas the
    // mixers below get decibels.
    if (const Ref<ChromwallMusicPlayer> albums = ChromwallMusicPlayer::Instance()) albums->SetVolume(music);
    if (const Ref<ChromwallRadioPlayer> radio = ChromwallRadioPlayer::Instance()) radio->SetVolume(music);
    ApplyStoredVolume(*AudioMixerSpray, "SprayVolume");
    ApplyStoredVolume(*AudioMixerAmbience, "AmbienceVolume");
    ApplyStoredVolume(*AudioMixerMusic, "MusicVolume");
}

REGISTER_COMPONENT(AudioHelper);

}  // namespace cw
