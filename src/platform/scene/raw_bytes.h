#pragma once

#include "platform/core/files.h"
#include "platform/scene/assets.h"

namespace cw {

/// A file shipped with the game whose bytes the game reads itself, such as a recording: `recordings/NAME.bytes` is
/// the asset "NAME".
class RawBytes {
public:
    RawBytes(std::string name, Bytes bytes) : m_name(std::move(name)), m_bytes(std::move(bytes)) {}

    static Result<Asset<RawBytes>> Load(std::string_view name);

    const std::string& Name() const { return m_name; }
    ByteView Bytes() const { return m_bytes; }

private:
    std::string m_name;
    cw::Bytes m_bytes;
};

}  // namespace cw
