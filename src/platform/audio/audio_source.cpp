/*
 * Drives one OpenAL source, the voice, which exists only from `Begin` to `Stop`. `PlayDelayed` and
 * `PlayFrom` clear whatever went before and then either begin at once or leave a countdown in
 * `m_delay`. The late update runs that countdown, frees a voice that has ended and otherwise sends
 * the fields that changed to OpenAL through `Apply`.
 */
#include "platform/audio/audio_source.h"

#include <AL/al.h>

#include "platform/audio/audio.h"
#include "platform/audio/handedness.h"
#include "platform/scene/type_info.h"

namespace cw {

void AudioSource::Describe(TypeInfo<AudioSource>& type) {
    type.Field("Clip", &AudioSource::Clip)
        .Field("Mixer", &AudioSource::Mixer)
        .Field("Volume", &AudioSource::Volume)
        .Field("Pitch", &AudioSource::Pitch)
        .Field("Loop", &AudioSource::Loop)
        .Field("Mute", &AudioSource::Mute)
        .Field("PlayOnEnable", &AudioSource::PlayOnEnable)
        .Field("Positional", &AudioSource::Positional)
        .Field("MinDistance", &AudioSource::MinDistance)
        .Field("MaxDistance", &AudioSource::MaxDistance)
        .Operation("Play", &AudioSource::Play)
        .Operation("Stop", &AudioSource::Stop)
        .Operation("SetVolume", &AudioSource::SetVolume);
}

void AudioSource::PlayDelayed(float seconds) {
    Stop();
    if (!Clip || !IsLive()) return;
    if (seconds > 0) {
        m_delay = seconds;
    } else {
        Begin();
    }
}

void AudioSource::PlayFrom(float seconds) {
    Stop();
    if (!Clip || !IsLive()) return;
    Begin();
    if (m_voice) alSourcef(m_voice, AL_SEC_OFFSET, std::clamp(seconds, 0.0f, Clip->Length()));
}

void AudioSource::Stop() {
    // The voice goes before `m_playing` is let go, as OpenAL refuses to delete a buffer that is
    // still attached to a source.
    if (m_voice) alDeleteSources(1, &m_voice);
    m_voice = 0;
    m_applied.reset();
    m_playing.reset();
    m_delay.reset();
    m_paused = false;
}

void AudioSource::Pause() {
    if (!IsPlaying()) return;
    // A pause during a delay has no voice to halt; the flag alone freezes the countdown.
    m_paused = true;
    if (m_voice) alSourcePause(m_voice);
}

void AudioSource::Resume() {
    if (std::exchange(m_paused, false) && m_voice) alSourcePlay(m_voice);
}

bool AudioSource::IsPlaying() const {
    return !m_paused && (m_delay || (m_voice && !HasEnded()));
}

void AudioSource::OnEnable() {
    // Not before the late update, by when whoever controls it has had the chance to set its volume.
    if (PlayOnEnable && Clip && !IsPlaying()) m_delay = 0;
}

void AudioSource::OnLateUpdate() {
    // With a delay of 0, set when enabled, the first late update already brings this to zero or
    // below, so the voice begins here.
    if (m_delay && !m_paused && (*m_delay -= DeltaTime()) <= 0) Begin();
    if (!m_voice) return;
    // OpenAL reports a paused voice as paused, not stopped, so it survives this.
    if (HasEnded()) return Stop();
    Apply();
}

void AudioSource::Begin() {
    m_delay.reset();
    // A new voice has OpenAL's defaults, so the first `Apply` must send every setting.
    m_applied.reset();
    if (Clip) alGenSources(1, &m_voice);
    if (!m_voice) return;
    m_playing = Clip;
    alSourcei(m_voice, AL_BUFFER, static_cast<ALint>(m_playing->m_buffer));
    // Settings go in before playback, or the first moment would sound at the default gain and
    // place.
    Apply();
    alSourcePlay(m_voice);
    Service<Audio>().OnClipStarted.Raise(*m_playing);
}

void AudioSource::Apply() {
    Settings wanted{
        .gain = Mute ? 0 : std::max(Volume, 0.0f) * (Mixer ? Mixer->Gain() : 1),
        .pitch = std::max(Pitch, 0.01f),
        .loop = Loop,
        .relative = !Positional,
        .minDistance = MinDistance,
    };
    if (Positional) {
        // The inverse law alone never reaches silence.
        Vec3 ears;
        alGetListenerfv(AL_POSITION, &ears.x);
        wanted.position = ToOpenAl(Owner().Position());
        // Full gain up to half of `MaxDistance`, then a straight fade: with 60, the factor is 1 at
        // 30 metres, 0.5 at 45 and 0 at 60.
        wanted.gain *= 1 - InverseLerp(MaxDistance / 2, MaxDistance, glm::distance(wanted.position, ears));
    }
    if (m_applied == wanted) return;
    const std::optional<Settings> before = std::exchange(m_applied, wanted);
    const auto changed = [&](auto Settings::*setting) { return !before || (*before).*setting != wanted.*setting; };
    if (changed(&Settings::gain)) alSourcef(m_voice, AL_GAIN, wanted.gain);
    if (changed(&Settings::pitch)) alSourcef(m_voice, AL_PITCH, wanted.pitch);
    if (changed(&Settings::loop)) alSourcei(m_voice, AL_LOOPING, wanted.loop);
    if (changed(&Settings::relative)) alSourcei(m_voice, AL_SOURCE_RELATIVE, wanted.relative);
    if (changed(&Settings::minDistance)) alSourcef(m_voice, AL_REFERENCE_DISTANCE, wanted.minDistance);
    if (changed(&Settings::position)) alSourcefv(m_voice, AL_POSITION, &wanted.position.x);
}

bool AudioSource::HasEnded() const {
    ALint state = AL_STOPPED;
    alGetSourcei(m_voice, AL_SOURCE_STATE, &state);
    return state == AL_STOPPED;
}

REGISTER_COMPONENT(AudioSource);

}  // namespace cw
