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

}  // namespace cw::Helpers
