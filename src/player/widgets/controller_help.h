#pragma once

#include "platform/scene/component.h"

namespace cw {

class CWVR_Controller_Base;

/// Explains the controls. Button two of the off hand shows and hides it.
class ControllerHelp : public Component {
public:
    Ref<Object> LeftController;   ///< A figure that turns with the left controller.
    Ref<Object> RightController;  ///< And one for the right.
    float Distance = 0.26f;       ///< Metres ahead of the head, and of each controller.
    Ref<Object> Root;
    Ref<Object> PrimaryHelp, SecondaryHelp;        ///< For right-handed players.
    Ref<Object> PrimaryAltHelp, SecondaryAltHelp;  ///< For left-handed ones.
    bool useHandOffsets = false;                   ///< The figures also move with their controllers.
    bool useHandAverage = false;                   ///< Centred between the controllers and not on the head.

    static void Describe(TypeInfo<ControllerHelp>& type);

    /// Applies a handedness.
    void GetController(bool isRightHanded);

private:
    void OnStart() override;
    void OnLateUpdate() override;
    void Place();

    Ref<CWVR_Controller_Base> m_Controller;
};

}  // namespace cw
