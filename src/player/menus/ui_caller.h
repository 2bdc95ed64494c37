#pragma once

#include "platform/scene/component.h"

namespace cw {

/// Runs a named command, and then an action, when the `PushButton` on its object is clicked. A command or action whose
/// target is missing logs that and does nothing.
class UICaller : public Component, public SceneWide<UICaller> {
public:
    enum class Method {
        NONE,
        SAVE,
        LOAD,
        UNDO,
        CLEAN,
        PLAYBACK_PLAY,
        PLAYBACK_STOP,
        PLAYBACK_PAUSE,
        PLAYBACK_SPEED_X2,
        PLAYBACK_SPEED_X4,
        PLAYBACK_SPEED_X8,
        SWITCH_HANDS,
        SHARE,
    };

    bool isLocked = false;
    std::string MethodString;
    bool MethodBool = false;
    int MethodInt = 0;
    float MethodFloat = 0;
    Ref<Object> MethodObject;
    Method m_Method = Method::NONE;
    std::string m_MethodToRun;
    float Delay = 0;  ///< Seconds; 0 runs at once.

    static void Describe(TypeInfo<UICaller>& type);

    void ButtonClicked();
    void DoClick();
    void SetLocked(bool locked) { isLocked = locked; }

private:
    void OnStart() override;
    Routine ClickAfterDelay();
};

}  // namespace cw
