// Decodes any bytes as a room message, as both the game and the server do with what comes off the wire. Whatever
// decodes must encode to bytes that decode to the same message.

#include <cstdlib>

#include "platform/rooms/room_wire.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const cw::Result<cw::rooms::Message> message =
        cw::rooms::Decode(cw::ByteView(reinterpret_cast<const std::byte*>(data), size));
    if (!message) return 0;
    cw::rooms::ChannelOf(message->kind);
    const cw::Bytes encoded = cw::rooms::Encode(*message);
    const cw::Result<cw::rooms::Message> again = cw::rooms::Decode(encoded);
    // Compared as bytes, so that a NaN equals itself.
    if (!again || cw::rooms::Encode(*again) != encoded) std::abort();
    return 0;
}
