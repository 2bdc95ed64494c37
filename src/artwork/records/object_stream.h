#pragma once

#include <fstream>

#include "platform/core/files.h"

namespace cw {

/// Records of one size, end to end in a temporary file. A file that is kept is never written in place: saving moves the
/// temporary file onto it, and loading works on a copy. Main thread only.
class RecordFile {
public:
    explicit RecordFile(size_t recordSize) : objectSize(recordSize) {}
    ~RecordFile() { Destroy(); }

    /// Starts afresh, ready and empty.
    void init();
    /// Starts afresh with a copy of that file's whole records; not ready when it cannot be read.
    void Load(const Path& loadFileName);
    /// Afterwards it is not ready. A failure leaves the stream and the target as they were.
    Result<void> Save(const Path& saveFileName);
    /// Deletes the temporary file.
    void Destroy();

    bool isReady() const { return fs.is_open(); }
    /// -1 while it is not ready.
    int64_t Length() const { return isReady() ? m_count : -1; }
    /// Empty while it is not ready.
    const Path& fullStreamPath() const { return m_path; }

protected:
    void Append(const void* record);
    /// False where there is no such record.
    bool Fetch(int64_t index, void* record);

private:
    void Open(std::ios::openmode mode);

    size_t objectSize;
    std::fstream fs;
    Path m_path;
    int64_t m_count = 0;
    // Where the stream stands, so that a run of appends, or of reads one after another, seeks nothing.
    bool m_atEnd = false;
    int64_t m_readAt = -1;
};

template <class T>
class ObjectStream : public RecordFile {
    static_assert(std::is_trivially_copyable_v<T>);

public:
    ObjectStream() : RecordFile(sizeof(T)) {}

    /// In the file by the time this returns. Does nothing while the stream is not ready.
    void Write(const T& singleObject) { Append(&singleObject); }

    /// All zeros where there is no such record.
    T Read(int64_t index) {
        T record;
        return Fetch(index, &record) ? record : T();
    }
};

}  // namespace cw
