/*
 * Ties a UI slider to a stored volume in both directions. A moved slider goes through
 * SliderValueChanged to the mixer, the preferences and, for music, the two players.
 * ShowStoredVolume reads the preference back every frame, so sliders with the same parameter name
 * follow one another through it.
 */
#include "player/menus/audio_mixer_slider.h"

#include "levels/album_player.h"
#include "levels/radio_player.h"
#include "platform/audio/audio.h"
#include "platform/scene/type_info.h"
#include "platform/ui/slider.h"

namespace cw {
namespace {

constexpr float FullVolume = 100;

}  // namespace

REGISTER_COMPONENT(AudioMixerSlider);

void AudioMixerSlider::Describe(TypeInfo<AudioMixerSlider>& type) {
    type.Field("AudioMixerGroup", &AudioMixerSlider::AudioMixerGroup)
        .Field("ExposedMixerParameter", &AudioMixerSlider::ExposedMixerParameter);
}

void AudioMixerSlider::OnStart() {
    m_Slider = Owner().Require<Slider>();
    m_Slider->OnValueChanged.Add(this, &AudioMixerSlider::SliderValueChanged);
    ShowStoredVolume();
}

// The phone and the start screen each have a slider for the same volume.
void AudioMixerSlider::ShowStoredVolume() {
    // The slider's own position is the fallback, so a volume that was never stored leaves it
    // alone. With the slider at 80 and 0.5 stored, shown is 0.8 and the slider goes to 50.
    const float shown = m_Slider->Value() / FullVolume, stored = Prefs().GetFloat(ExposedMixerParameter, shown);
    // The exact comparison settles because SliderValueChanged stores the same quotient that is
    // computed above.
    if (stored != shown) m_Slider->SetValue(stored * FullVolume);
}

void AudioMixerSlider::SliderValueChanged() {
    const float volume = m_Slider->Value() / FullVolume;
    SetMixerVolume(volume);
    Prefs().SetFloat(ExposedMixerParameter, volume);
    // The boombox follows the music's volume, where there is one.
    if (ExposedMixerParameter != "MusicVolume") return;
    // The players take the linear volume from 0 to 1, whereas the mixer gets decibels.
    if (const Ref<ChromwallMusicPlayer> albums = ChromwallMusicPlayer::Instance()) albums->SetVolume(volume);
    if (const Ref<ChromwallRadioPlayer> radio = ChromwallRadioPlayer::Instance()) radio->SetVolume(volume);
}

void AudioMixerSlider::SetMixerVolume(float volume) {
    AudioMixerGroup->SetParameter(ExposedMixerParameter, GainToDecibels(volume));
}

}  // namespace cw
