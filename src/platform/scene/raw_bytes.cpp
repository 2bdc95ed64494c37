/*
 * Reads a whole recording into a shared, named asset, or passes on the error of the read.
 */
#include "platform/scene/raw_bytes.h"

#include "platform/scene/world.h"

namespace cw {

Result<Asset<RawBytes>> RawBytes::Load(std::string_view name) {
    Result<cw::Bytes> file = World::Current().Files().Read(fmt::format("recordings/{}.bytes", name));
    if (!file) return file.GetError();
    return std::make_shared<RawBytes>(std::string(name), std::move(*file));
}

}  // namespace cw
