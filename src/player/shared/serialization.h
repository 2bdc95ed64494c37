#pragma once

#include "platform/formats/nrbf.h"

namespace cw::Helpers {

/// Safe on any thread. nrbf.h says which types can travel.
template <class T>
Bytes SerializeObject(const T& serializableObject) {
    return nrbf::Write(serializableObject);
}

/// Safe on any thread. Fails unless the bytes hold a `T`.
template <class T>
Result<T> DeserializeObject(ByteView serilizedBytes) {
    return nrbf::Read<T>(serilizedBytes);
}

/// A whole file's worth. Safe on any thread.
template <class T>
Result<T> DeserializeFile(Path file) {
    const Result<Bytes> bytes = ReadFile(file);
    if (!bytes) return bytes.GetError();
    return DeserializeObject<T>(*bytes);
}

}  // namespace cw::Helpers
