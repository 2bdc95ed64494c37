#pragma once

#include "platform/scene/component.h"

namespace cw {

class CWVR_Controller_Base;
class SprayCan;

/// The one place where the player's input reaches the can: the trigger sprays, and button two picks a colour off the
/// wall. The can is locked while its laser is on a menu.
class SprayCanPlayerController : public Component, public SceneWide<SprayCanPlayerController> {
public:
    Ref<cw::SprayCan> SprayCan;  ///< Found below it.

    /// Registers with the rig and poses both hands.
    void Setup();

private:
    void OnEnable() override { Setup(); }
    void OnStart() override;
    void OnUpdate() override;

    void OnUIDetectedStateChanged(bool active);
    void PickColor();
    void SprayBy(CWVR_Controller_Base& controller);
};

}  // namespace cw
