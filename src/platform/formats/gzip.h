#pragma once

#include "platform/core/files.h"

namespace cw {

/// The first `count` bytes of a gzip file's content; a failure when it cannot give that many. Whatever follows them is
/// never inflated. Safe on any thread.
Result<Bytes> InflateGzip(ByteView file, size_t count);

}  // namespace cw
