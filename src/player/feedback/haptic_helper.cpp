/*
 * Turns audio clips and computed tones into vibration on the left or right controller. The static
 * calls go through the one live instance and end in ClipPlayer, which queues, or ClipPlayerNow,
 * which cuts in. The good and bad clips are converted once, in OnStart, while other audio is
 * converted anew at each call. In test mode OnUpdate drives the same calls from the controller's
 * buttons.
 */
#include "player/feedback/haptic_helper.h"

#include "platform/scene/type_info.h"

namespace cw {
namespace {

HapticChannel& Channel(bool isLeft) {
    return Service<Headset>().Haptics(isLeft ? Side::Left : Side::Right);
}

void Play(bool isLeft, const HapticClip& clip, bool preempt) {
    (preempt ? HapticHelper::ClipPlayerNow : HapticHelper::ClipPlayer)(isLeft, clip);
}

// A clip is empty when its audio was not set, or when the call comes before OnStart has converted
// it. That is logged under `name`, and nothing plays.
void PlayIfSetUp(std::string_view name, const std::optional<HapticClip>& clip, bool isLeft, bool preempt) {
    if (!clip) return LogInfo("{} not Setup Failed to Call Haptic", name);
    Play(isLeft, *clip, preempt);
}

}  // namespace

void HapticHelper::Describe(TypeInfo<HapticHelper>& type) {
    type.Field("GoodAudio", &HapticHelper::GoodAudio)
        .Field("BadAudio", &HapticHelper::BadAudio)
        .Field("ExtraAudioClips", &HapticHelper::ExtraAudioClips)
        .Field("AlwaysPreempt", &HapticHelper::AlwaysPreempt)
        .Field("TestMode", &HapticHelper::TestMode)
        .Field("myController", &HapticHelper::myController)
        .Field("ClipButton", &HapticHelper::ClipButton)
        .Field("ProceduralButton", &HapticHelper::ProceduralButton)
        .Field("ClipToTest", &HapticHelper::ClipToTest)
        .Field("continuous", &HapticHelper::continuous)
        .Field("pIntensity", &HapticHelper::pIntensity)
        .Field("pLength", &HapticHelper::pLength)
        .Field("useSin", &HapticHelper::useSin)
        .Field("SinSpeed", &HapticHelper::SinSpeed);
}

void HapticHelper::PlayGoodClip(bool isLeft, bool preempt) {
    if (instance) PlayIfSetUp("GoodClip", instance->GoodClip, isLeft, preempt);
}

void HapticHelper::PlayBadClip(bool isLeft, bool preempt) {
    if (instance) PlayIfSetUp("BadClip", instance->BadClip, isLeft, preempt);
}

// An index outside the list is ignored without a log line: with two clips, 0 and 1 play while -1
// and 2 do nothing.
void HapticHelper::PlayExtraClips(bool isLeft, int index, bool preempt) {
    if (!instance || index < 0 || index >= std::ssize(instance->ExtraAudioClips)) return;
    PlayHapticAudioClip(isLeft, *instance->ExtraAudioClips[index], preempt);
}

void HapticHelper::PlayHapticAudioClip(bool isLeft, const AudioClip& aClip, bool preempt) {
    Play(isLeft, HapticClip::FromAudio(aClip), preempt);
}

void HapticHelper::ProceduralTone(bool left, int intensity, int length) {
    if (!instance) return;
    // A negative length gives an empty clip, and an intensity out of range is pulled to the nearer
    // end, so 300 plays as 255 and -5 as 0.
    instance->proceduralClip.samples.assign(std::max(length, 0), std::clamp(intensity, 0, 255));
    ClipPlayerNow(left, instance->proceduralClip);
}

void HapticHelper::GenerateSinPulse(bool left, int intensity, float speed, int length) {
    // The absolute value folds the negative half of the sine upwards, so the tone peaks twice in
    // each period. With an intensity of 200, a sine of -0.5 gives 100.
    ProceduralTone(left, static_cast<int>(std::lround(std::abs(std::sin(GameTime() * speed) * intensity))), length);
}

void HapticHelper::ClipPlayerNow(bool isLeft, const HapticClip& clip) {
    if (instance) Channel(isLeft).Preempt(clip);
}

void HapticHelper::ClipPlayer(bool isLeft, const HapticClip& clip) {
    // The missing helper is tested first because `AlwaysPreempt` is read through it; ClipPlayerNow
    // then tests again and plays nothing.
    if (!instance || instance->AlwaysPreempt) return ClipPlayerNow(isLeft, clip);
    Channel(isLeft).Queue(clip);
}

void HapticHelper::OnWake() {
    if (instance) return Owner().Destroy();
    instance = this;
}

void HapticHelper::OnStart() {
    if (GoodAudio) GoodClip = HapticClip::FromAudio(*GoodAudio);
    if (BadAudio) BadClip = HapticClip::FromAudio(*BadAudio);
}

void HapticHelper::OnUpdate() {
    if (!TestMode) return;
    const Headset& headset = Service<Headset>();
    const bool isLeft = myController == Side::Left;
    if (ClipToTest && headset.Button(myController, ClipButton).pressed) PlayHapticAudioClip(isLeft, *ClipToTest, true);

    const ButtonState toneButton = headset.Button(myController, ProceduralButton);
    // The clip above can be tried on either hand, the tone on the left one alone. When continuous,
    // a held button restarts the tone at each update; otherwise one press gives one tone, and
    // `useSin` has no effect.
    if (!isLeft || !(continuous ? toneButton.down : toneButton.pressed)) return;
    if (continuous && useSin) {
        GenerateSinPulse(true, pIntensity, SinSpeed, pLength);
    } else {
        ProceduralTone(true, pIntensity, pLength);
    }
}

REGISTER_COMPONENT(HapticHelper);

}  // namespace cw
