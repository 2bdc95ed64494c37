// Decodes any bytes as a room message, as both the game and the server do with what comes off the wire. Whatever
// decodes must encode to bytes that decode to the same message.

#include <cstdlib>

#include "platform/rooms/room_wire.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const cw::Result<cw::rooms::Message> message =
        cw::rooms::Decode(cw::ByteView(reinterpret_cast<const std::byte*>(data), size));
    if (!message) return 0;
    cw::rooms::ChannelOf(message->kind);
    const cw::Result<cw::rooms::Message> again = cw::rooms::Decode(cw::rooms::Encode(*message));
    if (!again) std::abort();
    // A rotation is made whole again on the way, which may move its last bits; the rest must be as it was.
    if (std::abs(glm::dot(again->object.rotation, message->object.rotation)) < 1 - 1e-5f) std::abort();
    cw::rooms::Message one = *message, other = *again;
    one.object.rotation = other.object.rotation = {};
    if (cw::rooms::Encode(one) != cw::rooms::Encode(other)) std::abort();
    return 0;
}
