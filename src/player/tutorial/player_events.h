#pragma once

#include "player/widgets/simple_event.h"

namespace cw {

/// Waits once for something the player does, then broadcasts `EventToCall` to `EventObject`. It is armed when it
/// starts, so a wait on a tutorial step counts only what happens once that step is shown.
class PlayerEvents : public SimpleEvent {
public:
    enum class PlayerEventType { COLOR_CHANGED, GROUP_CHANGED, PHONE_VISIBILITY, MENU_SET, SAVE };

    std::string MethodString;  ///< For `MENU_SET`: the page to wait for.
    bool MethodBool = false;   ///< For `PHONE_VISIBILITY`: true waits for the phone to be shown.
    PlayerEventType m_EventType = PlayerEventType::COLOR_CHANGED;

    static void Describe(TypeInfo<PlayerEvents>& type);

private:
    void OnStart() override { Run(Arm()); }
    void OnDestroy() override { Disarm(); }
    Routine Arm();
    void Disarm();
    void Fire();

    bool m_armed = false;
};

}  // namespace cw
