#pragma once

#include "player/feedback/haptic_helper.h"
#include "player/rig/player.h"

namespace cw {

/// The confirming pulse, on the hand that holds the can.
inline void PulseCanHand() {
    HapticHelper::PlayGoodClip(!CWVR_Player::Instance()->IsRightHanded());
}

}  // namespace cw
