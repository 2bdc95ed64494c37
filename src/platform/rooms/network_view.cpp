/*
 * Passes a view's remote calls to the room service, and reads the numbers of a state while
 * refusing NaN and infinity.
 */
#include "platform/rooms/network_view.h"

#include "platform/rooms/room_service.h"
#include "platform/scene/type_info.h"

namespace cw {

REGISTER_COMPONENT(NetworkView);

void NetworkView::Describe(TypeInfo<NetworkView>&) {}

void NetworkView::Call(std::string_view method, rooms::Target target, rooms::Values values, int32_t player) const {
    // Without a room service the call is dropped silently.
    if (RoomService* rooms = FindService<RoomService>()) rooms->Send(*this, method, target, std::move(values), player);
}

float StateReader::GetFloat() {
    const float value = m_in.Get<float>();
    if (!std::isfinite(value)) throw MalformedData("a state holds a number that is not finite");
    return value;
}

Vec3 StateReader::GetVec3() {
    // Declarators run from left to right, so the reads keep the order in which StateWriter put the
    // parts.
    const float x = GetFloat(), y = GetFloat(), z = GetFloat();
    return {x, y, z};
}

Quat StateReader::GetQuat() {
    const float x = GetFloat(), y = GetFloat(), z = GetFloat(), w = GetFloat();
    // The wire has w last, but the constructor takes it first.
    const Quat rotation{w, x, y, z};
    const float length = glm::length(rotation);
    // A length near zero gives no direction to scale; (0, 0, 0, 2) becomes (0, 0, 0, 1).
    if (length < 1e-3f) throw MalformedData("a state holds an empty rotation");
    return rotation / length;
}

}  // namespace cw
