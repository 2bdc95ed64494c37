#pragma once

#include "platform/audio/audio_clip.h"
#include "platform/physics/collider.h"

namespace cw {

/// Pulses a hand whose touch collider, tagged "TouchL" or "TouchR", enters this object's trigger. Everything it plays
/// queues behind what is playing, but for the tone, which cuts in.
class PlayHapticEvent : public Component, public ContactListener {
public:
    bool playGood = false;
    bool playBad = false;
    bool playIndex = false;       ///< The helper's extra clip of number `index`.
    bool playProcedrual = false;  ///< A tone; the right hand always gets the strongest, shortest one.
    bool playClip = false;
    int index = 0;
    Asset<AudioClip> aClip;
    bool continuous = false;  ///< The tone goes on at every step while the hand stays.
    int pIntensity = 0;       ///< 0 to 255.
    int pLength = 25;         ///< In samples.

    static void Describe(TypeInfo<PlayHapticEvent>& type);

private:
    void OnTriggerEnter(Collider& other) override;
    void OnTriggerStay(Collider& other) override;
};

/// The good pulse on the right hand each time its object is shown.
class VibrateOnEnable : public Component {
public:
    bool IsPrimary = true;

    static void Describe(TypeInfo<VibrateOnEnable>& type);

private:
    void OnEnable() override;
};

}  // namespace cw
