#include "player/flow/item_locks.h"

#include "paint/can/spray_can.h"
#include "paint/can/spray_can_player_controller.h"
#include "paint/menus/paint_can_menu.h"
#include "paint/menus/paint_menu.h"
#include "platform/scene/type_info.h"
#include "player/hands/hand.h"
#include "player/phone/phone.h"
#include "player/rig/player.h"
#include "player/teleport/teleport.h"

namespace cw {

void ItemLockerUnlocker::Describe(TypeInfo<ItemLockerUnlocker>& type) {
    type.Field("LockPlayer", &ItemLockerUnlocker::LockPlayer)
        .Field("LockSprayCan", &ItemLockerUnlocker::LockSprayCan)
        .Field("LockPaintCanMenu", &ItemLockerUnlocker::LockPaintCanMenu)
        .Field("LockPaintMenu", &ItemLockerUnlocker::LockPaintMenu)
        .Field("LockTeleport", &ItemLockerUnlocker::LockTeleport)
        .Field("LockPhone", &ItemLockerUnlocker::LockPhone);
}

Routine ItemLockerUnlocker::Apply() {
    // A rig that has only just been made has not yet found its hands and its can.
    co_await Until([] {
        const Ref<CWVR_Player> rig = CWVR_Player::Instance();
        return rig && rig->GetHand(true) && rig->SprayCanController;
    });
    CWVR_Player& player = *CWVR_Player::Instance();
    SprayCan& can = *player.SprayCanController->SprayCan;

    Phone::Instance()->SetLocked(LockPhone);
    // This sets the locks of the can and the teleport too, so theirs come after it.
    player.LockPlayer(LockPlayer, true);
    CWVR_Teleport::Instance()->SetLocked(LockTeleport);
    can.SetSpraycanVisible(!LockSprayCan);
    if (LockSprayCan) player.GetHand(true)->SetPose("Idle");
    PaintCanMenu::Instance()->SetLocked(LockPaintCanMenu);
    can.SetLocked(LockSprayCan);
    PaintMenu::Instance()->SetLocked(LockPaintMenu);
}

REGISTER_COMPONENT(ItemLockerUnlocker);

}  // namespace cw
