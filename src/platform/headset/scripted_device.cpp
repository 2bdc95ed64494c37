/*
 * Keeps a player whose state is set from outside. Each poll works out both hands' poses from the
 * head in `next`, or from `placed`, and hands over the whole of `next`, which then stands until
 * something changes it.
 */
#include "platform/headset/scripted_device.h"

#include "platform/headset/simulated_body.h"
#include "platform/headset/window.h"
#include "platform/scene/world.h"

namespace cw {

ScriptedDevice::ScriptedDevice(Window* window) : m_window(window) {
    if (window) m_view.emplace(*window);
}

Pose ScriptedDevice::HandPose(Side side) const {
    using namespace SimulatedBody;
    if (placed[side]) return *placed[side];
    if (side != mainHand) return OffHand(next.head, side, offHandRaised ? 1 : 0);
    return MainHand(next.head, side, offHandRaised ? MenuReach : RestingReach);
}

void ScriptedDevice::Poll(DeviceInput& input) {
    const float seconds = World::Current().GetClock().UnscaledDelta();
    // `next` still holds the last poll's poses here, so the velocities come from the difference.
    for (const Side side : BothSides) SimulatedBody::MoveController(next.controllers[side], HandPose(side), seconds);
    input = next;
}

void ScriptedDevice::Present() {
    if (!m_window) return;
    m_window->DropEvents();
    m_view->Show();
}

// Keeps the peak, so a weaker pulse later does not hide a stronger one.
void ScriptedDevice::Vibrate(Side side, float, float amplitude) {
    felt[side] = std::max(felt[side], amplitude);
}

void ScriptedDevice::Recenter(DeviceInput& input) {
    input.head = next.head = DeviceInput().head;
    placed = {};
    offHandRaised = false;
}

}  // namespace cw
