/*
 * Inflates the start of a gzip file in one zlib call, into a buffer of exactly the size asked for.
 */
#include "platform/formats/gzip.h"

#define ZLIB_CONST
#include <zlib.h>

namespace cw {

Result<Bytes> InflateGzip(ByteView file, size_t count) {
    constexpr int GzipFraming = 16;
    Bytes content(count);
    z_stream stream{.next_in = reinterpret_cast<const Bytef*>(file.data()),
                    .avail_in = static_cast<uInt>(file.size()),
                    .next_out = reinterpret_cast<Bytef*>(content.data()),
                    .avail_out = static_cast<uInt>(count)};
    if (inflateInit2(&stream, MAX_WBITS + GzipFraming) != Z_OK) return Failure("zlib is out of memory");
    const int status = inflate(&stream, Z_FINISH);
    inflateEnd(&stream);
    if (status == Z_DATA_ERROR) return Failure("the gzip data is damaged");
    // Content longer than `count` fills the buffer and leaves a status other than Z_STREAM_END,
    // which is expected here, so the output's length decides.
    if (stream.total_out < count) return Failure("the gzip data ends after {} of {} bytes", stream.total_out, count);
    return content;
}

}  // namespace cw
