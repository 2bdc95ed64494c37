#include "player/feedback/haptic_touch.h"

#include "platform/scene/type_info.h"
#include "player/feedback/haptic_helper.h"

namespace cw {
namespace {

/// The tone a right hand gets on touching, whatever the settings say.
constexpr int RightToneIntensity = 255;
constexpr int RightToneLength = 25;

/// Which hand a touch collider belongs to; none for anything else.
std::optional<bool> IsLeftHand(const Collider& collider) {
    const std::string& tag = collider.Owner().Tag();
    if (tag == "TouchL") return true;
    if (tag == "TouchR") return false;
    return std::nullopt;
}

}  // namespace

void PlayHapticEvent::Describe(TypeInfo<PlayHapticEvent>& type) {
    type.Field("playGood", &PlayHapticEvent::playGood)
        .Field("playBad", &PlayHapticEvent::playBad)
        .Field("playIndex", &PlayHapticEvent::playIndex)
        .Field("playProcedrual", &PlayHapticEvent::playProcedrual)
        .Field("playClip", &PlayHapticEvent::playClip)
        .Field("index", &PlayHapticEvent::index)
        .Field("aClip", &PlayHapticEvent::aClip)
        .Field("continuous", &PlayHapticEvent::continuous)
        .Field("pIntensity", &PlayHapticEvent::pIntensity)
        .Field("pLength", &PlayHapticEvent::pLength);
}

void PlayHapticEvent::OnTriggerEnter(Collider& other) {
    const std::optional<bool> isLeft = IsLeftHand(other);
    if (!isLeft) return;
    if (playGood) HapticHelper::PlayGoodClip(*isLeft);
    if (playBad) HapticHelper::PlayBadClip(*isLeft);
    if (playIndex) HapticHelper::PlayExtraClips(*isLeft, index);
    if (playProcedrual) {
        if (*isLeft) {
            HapticHelper::ProceduralTone(true, pIntensity, pLength);
        } else {
            HapticHelper::ProceduralTone(false, RightToneIntensity, RightToneLength);
        }
    }
    // The tone cuts off what was queued before it, so the left hand gets its good pulse once more after it.
    if (playGood && *isLeft) HapticHelper::PlayGoodClip(true);
    if (playClip && aClip) HapticHelper::PlayHapticAudioClip(*isLeft, *aClip);
}

void PlayHapticEvent::OnTriggerStay(Collider& other) {
    const std::optional<bool> isLeft = IsLeftHand(other);
    if (isLeft && playProcedrual && continuous) HapticHelper::ProceduralTone(*isLeft, pIntensity, pLength);
}

void VibrateOnEnable::Describe(TypeInfo<VibrateOnEnable>& type) {
    type.Field("IsPrimary", &VibrateOnEnable::IsPrimary);
}

void VibrateOnEnable::OnEnable() {
    if (IsPrimary) HapticHelper::PlayGoodClip(false);
}

REGISTER_COMPONENT(PlayHapticEvent);
REGISTER_COMPONENT(VibrateOnEnable);

}  // namespace cw
