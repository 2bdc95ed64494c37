#pragma once

#include "platform/scene/assets.h"
#include "platform/scene/component.h"

namespace cw {

class AudioClip;
class AudioSource;

/// A can's hiss, and the rattle of its mixing ball.
class SprayCanAudio : public Component {
public:
    Ref<AudioSource> SprayAudioSource;  ///< Loops by itself.
    Ref<AudioSource> ShakeAudioSource;
    std::vector<Asset<AudioClip>> ShakeAudioClips;
    float toothDecay = 0.19f;     ///< Metres a frame by which the ball catches up with a slow hand.
    float toothDistance = 0.02f;  ///< Metres by which the hand must outrun the ball for a click.

    static void Describe(TypeInfo<SprayCanAudio>& type);

    void Process(float pressure);
    /// Once a frame. Clicks once for each swing of the local player's dominant hand, whoever's can this is.
    void ProcessShakeAudio();

private:
    void OnStart() override;
    void Click(float handTravel);

    float m_debounceTimer = 0;
    // In tracking space, so that a teleport makes no click.
    Vec3 tooth;      ///< The ball.
    Vec3 lastTooth;  ///< The hand, a frame ago.
    bool toothClicked = false;
    bool noFirstClick = true;
};

}  // namespace cw
