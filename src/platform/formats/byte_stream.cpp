/*
 * Writes and reads byte runs led by a variable-length count, lowest seven bits first.
 */
#include "platform/formats/byte_stream.h"

namespace cw {

void ByteWriter::PutCounted(ByteView bytes) {
    size_t count = bytes.size();
    // The high bit says that more follows: 300 becomes 0xAC, then 0x02.
    for (; count >= 0x80; count >>= 7) Put(uint8_t(count | 0x80));
    Put(uint8_t(count));
    PutRaw(bytes);
}

ByteView ByteReader::GetRaw(size_t count) {
    if (count > m_rest.size()) throw MalformedData("the data ends too soon");
    return std::exchange(m_rest, m_rest.subspan(count)).first(count);
}

ByteView ByteReader::GetCounted() {
    size_t count = 0;
    // A length takes five bytes at most.
    for (int shift = 0; shift < 35; shift += 7) {
        const auto part = Get<uint8_t>();
        count |= size_t(part & 0x7f) << shift;
        if (part < 0x80) return GetRaw(count);
    }
    throw MalformedData("a length has no end");
}

}  // namespace cw
