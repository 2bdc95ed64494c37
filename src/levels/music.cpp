#include "levels/music.h"

#include "platform/audio/audio_source.h"
#include "platform/scene/type_info.h"

namespace cw {

void Music::Describe(TypeInfo<Music>& type) {
    type.Field("TrackPool", &Music::TrackPool)
        .Field("SoundSource", &Music::SoundSource)
        .Field("FadeSpeed", &Music::FadeSpeed)
        .Operation("Stop", &Music::Stop)
        .Operation("UnPause", &Music::UnPause)
        .Operation("SetVolume", &Music::SetVolume);
}

void Music::OnWake() {
    LogInfo("Music Initalized");
    m_AudioSource = Owner().Get<cw::AudioSource>();
    if (m_AudioSource) defaultVolume = volume = m_AudioSource->Volume;
    Play(3, true);
    Owner().MakePersistent();
    // The first player keeps playing through every scene. Two that arrive together agree on which one that is.
    if (Instance().Get() != this) Owner().Destroy();
}

void Music::Play(float delay, bool randomize) {
    if (randomize) RandomizeTrack();
    volume = defaultVolume;
    if (!m_AudioSource) return;
    m_AudioSource->Volume = defaultVolume;
    m_AudioSource->PlayDelayed(delay);
}

// An empty pool is said once: the player asks again every frame while nothing plays.
void Music::RandomizeTrack() {
    if (TrackPool.empty()) {
        if (!std::exchange(m_warnedOfEmptyPool, true))
            LogWarning("Not enough music clips specified in TrackRandomizer");
        return;
    }
    if (m_AudioSource) m_AudioSource->Clip = TrackPool[Chance().Range(0, static_cast<int>(TrackPool.size()))];
}

void Music::Stop(float /*fadeout*/) {
    m_isFadingOut = true;
}

void Music::UnPause() {
    m_isFadingOut = m_isPaused = false;
    volume = defaultVolume;
    if (!m_AudioSource) return;
    m_AudioSource->Volume = defaultVolume;
    m_AudioSource->Resume();
    LogInfo("{}", m_AudioSource->IsPlaying() ? "True" : "False");
}

void Music::SetVolume(float newVolume) {
    if (m_AudioSource) m_AudioSource->Volume = newVolume;
}

void Music::OnUpdate() {
    if (!m_AudioSource) return;
    if (m_isFadingOut) {
        volume -= DeltaTime() * FadeSpeed;
        if (volume <= 0) {
            m_isFadingOut = false;
            m_isPaused = true;
            m_AudioSource->Pause();
        }
        m_AudioSource->Volume = std::max(volume, 0.0f);
    }
    // A source that waits out its delay counts as playing, so the next track comes only once one has ended.
    if (!m_isPaused && !m_AudioSource->IsPlaying()) {
        if (!m_AudioSource->Clip && m_warnedOfEmptyPool) return;
        LogInfo("Next track coming right up..");
        Play(0, true);
    }
}

REGISTER_COMPONENT(Music);

}  // namespace cw
