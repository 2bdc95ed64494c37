#pragma once

#include "platform/scene/component.h"

namespace cw {

/// Says what the player may use in a level. When it starts it locks what is switched on here and unlocks the rest, and
/// so undoes the locks of the level before. Arriving in a level afterwards frees the player, the can and the teleport
/// again.
class ItemLockerUnlocker : public Component {
public:
    bool LockPlayer = false;
    bool LockSprayCan = false;  ///< Hides it too.
    bool LockPaintCanMenu = false;
    bool LockPaintMenu = false;
    bool LockTeleport = false;
    bool LockPhone = false;

    static void Describe(TypeInfo<ItemLockerUnlocker>& type);

private:
    void OnStart() override { Run(Apply()); }

    Routine Apply();
};

}  // namespace cw
