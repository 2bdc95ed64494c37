#pragma once

// Little-endian numbers and counted texts, in and out of memory.

#include <bit>
#include <cstring>

#include "platform/core/files.h"

namespace cw {

static_assert(std::endian::native == std::endian::little);

/// Thrown at bytes that are not what they should be.
struct MalformedData : std::runtime_error {
    using runtime_error::runtime_error;
};

template <class T>
concept PlainNumber = std::is_arithmetic_v<T> || std::is_enum_v<T>;

class ByteWriter {
public:
    template <PlainNumber T>
    void Put(T value) {
        PutRaw(std::as_bytes(std::span(&value, 1)));
    }
    void PutRaw(ByteView bytes) { m_bytes.insert(m_bytes.end(), bytes.begin(), bytes.end()); }
    /// The length goes first, seven bits to a byte.
    void PutCounted(ByteView bytes);
    void PutText(std::string_view text) { PutCounted(AsBytes(text)); }

    ByteView View() const { return m_bytes; }
    Bytes Take() { return std::move(m_bytes); }
    /// Keeps the memory.
    void Clear() { m_bytes.clear(); }

private:
    Bytes m_bytes;
};

/// Throws `MalformedData` rather than read past the end. Its views point into the bytes that it was given.
class ByteReader {
public:
    explicit ByteReader(ByteView bytes) : m_rest(bytes) {}

    template <PlainNumber T>
    T Get() {
        if constexpr (std::is_same_v<T, bool>) {
            return Get<uint8_t>() != 0;
        } else {
            T value;
            std::memcpy(&value, GetRaw(sizeof value).data(), sizeof value);
            return value;
        }
    }
    ByteView GetRaw(size_t count);
    ByteView GetCounted();
    std::string_view GetText() { return AsText(GetCounted()); }

    ByteView Rest() const { return m_rest; }

private:
    ByteView m_rest;
};

}  // namespace cw
