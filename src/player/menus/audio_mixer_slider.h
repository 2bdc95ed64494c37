#pragma once

#include "platform/scene/assets.h"
#include "platform/scene/component.h"

namespace cw {

class AudioMixer;
class Slider;

/// Beside a slider from 0 to 100: sets a mixer's volume, and stores it as 0 to 1 under the parameter's name.
class AudioMixerSlider : public Component {
public:
    Asset<AudioMixer> AudioMixerGroup;
    std::string ExposedMixerParameter = "MusicVolume";

    static void Describe(TypeInfo<AudioMixerSlider>& type);

    void SliderValueChanged();
    void SetMixerVolume(float volume);

private:
    void OnStart() override;
    void OnUpdate() override { ShowStoredVolume(); }
    void ShowStoredVolume();

    Ref<Slider> m_Slider;
};

}  // namespace cw
