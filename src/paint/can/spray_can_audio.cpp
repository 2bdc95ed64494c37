/*
 * Drives a can's two sounds. Process turns spray pressure into the loop's pitch and volume, while
 * ProcessShakeAudio lets an imaginary ball trail the tracked hand and calls Click when the hand
 * gets too far ahead. Click disarms itself through toothClicked until the hand is close to the
 * ball again.
 */
#include "paint/can/spray_can_audio.h"

#include "paint/can/can_feedback.h"
#include "platform/audio/audio_source.h"
#include "platform/scene/type_info.h"
#include "player/rig/player.h"

namespace cw {

void SprayCanAudio::Describe(TypeInfo<SprayCanAudio>& type) {
    type.Field("SprayAudioSource", &SprayCanAudio::SprayAudioSource)
        .Field("ShakeAudioSource", &SprayCanAudio::ShakeAudioSource)
        .Field("ShakeAudioClips", &SprayCanAudio::ShakeAudioClips)
        .Field("toothDecay", &SprayCanAudio::toothDecay)
        .Field("toothDistance", &SprayCanAudio::toothDistance);
}
REGISTER_COMPONENT(SprayCanAudio);

void SprayCanAudio::OnStart() {
    const Object* hand = &Owner();
    // The third ancestor stands for the hand; with fewer ancestors the ball keeps its default
    // position.
    for (int level = 0; level < 3 && hand; ++level) hand = hand->Parent();
    if (hand) tooth = hand->LocalPosition();
    SprayAudioSource->Volume = 0;
}

void SprayCanAudio::Process(float pressure) {
    SprayAudioSource->Pitch = 1.3f + 0.4f * pressure;
    SprayAudioSource->Volume = 0.5f * pressure;
}

void SprayCanAudio::ProcessShakeAudio() {
    constexpr float WarmUpSeconds = 0.1f;
    if (m_debounceTimer < WarmUpSeconds) {
        m_debounceTimer += DeltaTime();
        return;
    }
    const Ref<CWVR_Player> player = CWVR_Player::Instance();
    const Ref<Object> tracker = player ? player->GetTracker(true) : nullptr;
    if (!tracker) return;

    const Vec3 hand = tracker->LocalPosition();
    const float travel = glm::distance(std::exchange(lastTooth, hand), hand);
    // With the defaults and the ball on the hand, 0.03 m in a frame clicks, and a following frame
    // of 0.01 m arms the next click.
    if (glm::distance(tooth, hand) < toothDistance) {
        toothClicked = false;
        tooth = MoveTowards(tooth, hand, toothDecay);
        return;
    }
    // The first frame out of range passes silently, but the ball still moves on.
    if (!toothClicked && !std::exchange(noFirstClick, false)) Click(travel);
    tooth = MoveTowards(tooth, hand, travel);
}

void SprayCanAudio::Click(float handTravel) {
    constexpr float TravelForAnOctave = 0.3f;
    if (ShakeAudioClips.empty()) return;
    ShakeAudioSource->Clip = ShakeAudioClips[Chance().Range(0, static_cast<int>(ShakeAudioClips.size()))];
    // 0.15 m in a frame gives 1.5.
    ShakeAudioSource->Pitch = 1 + InverseLerp(0, TravelForAnOctave, handTravel);
    ShakeAudioSource->Play();
    PulseCanHand();
    toothClicked = true;
}

}  // namespace cw
