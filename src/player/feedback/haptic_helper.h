#pragma once

#include "platform/audio/audio_clip.h"
#include "platform/headset/headset.h"

namespace cw {

/// Plays the short pulses that confirm what the player does. `isLeft` always means the physical hand. While there is
/// no helper, the calls play nothing.
class HapticHelper : public Component {
public:
    /// The first to wake; a later one destroys its own object.
    static inline Ref<HapticHelper> instance;

    Asset<AudioClip> GoodAudio;
    Asset<AudioClip> BadAudio;
    std::vector<Asset<AudioClip>> ExtraAudioClips;
    bool AlwaysPreempt = false;

    // For trying clips and tones out on a controller.
    bool TestMode = false;
    Side myController = Side::Left;
    ControllerButton ClipButton = ControllerButton::One;
    ControllerButton ProceduralButton = ControllerButton::Two;
    Asset<AudioClip> ClipToTest;
    bool continuous = false;
    int pIntensity = 0;
    int pLength = 25;
    bool useSin = false;
    float SinSpeed = 25;

    static void Describe(TypeInfo<HapticHelper>& type);

    static void PlayGoodClip(bool isLeft, bool preempt = false);
    static void PlayBadClip(bool isLeft, bool preempt = false);
    static void PlayExtraClips(bool isLeft, int index, bool preempt = false);
    static void PlayHapticAudioClip(bool isLeft, const AudioClip& aClip, bool preempt = false);
    /// `length` samples of `intensity`, from 0 to 255, at once.
    static void ProceduralTone(bool left, int intensity, int length);
    /// A tone whose intensity follows a sine of the time; `speed` is in radians per second.
    static void GenerateSinPulse(bool left, int intensity, float speed, int length);

    static void ClipPlayerNow(bool isLeft, const HapticClip& clip);
    /// Queues the clip, unless `AlwaysPreempt` is set.
    static void ClipPlayer(bool isLeft, const HapticClip& clip);

private:
    void OnWake() override;
    void OnStart() override;
    void OnUpdate() override;

    std::optional<HapticClip> GoodClip;
    std::optional<HapticClip> BadClip;
    HapticClip proceduralClip;
};

}  // namespace cw
