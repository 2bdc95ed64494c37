#pragma once

#include <vector>

#include "platform/headset/device.h"
#include "platform/headset/openxr_call.h"

namespace cw::OpenXr {

/// The controllers' actions, with bindings suggested for the common controllers, and their motors.
class Controls {
public:
    Controls(XrInstance instance);
    Controls(const Controls&) = delete;
    ~Controls();

    /// Once, before the first sync.
    void Attach(XrSession session);
    /// Reads buttons, sticks and poses at `time`, in `space`. A hand whose pose is lost for a moment keeps the last.
    void Read(XrSession session, XrSpace space, XrTime time, PerSide<ControllerInput>& controllers);
    /// Both from 0 to 1; lasts about a frame.
    void Vibrate(XrSession session, Side side, float frequency, float amplitude);

private:
    XrAction Make(const char* name, const char* shownName, XrActionType type);
    void SuggestBindings(XrInstance instance);

    XrActionSet m_set = XR_NULL_HANDLE;
    PerSide<XrPath> m_hands{};
    XrAction m_pose{}, m_trigger{}, m_grip{}, m_one{}, m_two{}, m_menu{}, m_stick{}, m_stickPress{}, m_haptic{};
    PerSide<XrSpace> m_spaces{};
    PerSide<bool> m_vibrating{};
};

}  // namespace cw::OpenXr
