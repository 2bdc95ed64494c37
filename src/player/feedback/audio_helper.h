#pragma once

#include "platform/scene/assets.h"
#include "platform/scene/component.h"

namespace cw {

class AudioMixer;

/// Plays sound effects by name, and applies the stored volumes when it starts.
class AudioHelper : public Component, public SceneWide<AudioHelper> {
public:
    Asset<AudioMixer> AudioMixerMusic;
    Asset<AudioMixer> AudioMixerAmbience;
    Asset<AudioMixer> AudioMixerSpray;

    static void Describe(TypeInfo<AudioHelper>& type);

    static void Play(std::string_view soundFxName);
    static void Play(std::string_view soundFxName, Vec3 position, float volume = 1, float delay = 0);

private:
    void OnStart() override;
};

}  // namespace cw
