/*
 * Keeps records of one size in a randomly named temporary file, which `init` starts empty and
 * `Load` fills with a copy. Appends and reads share one stream, and `m_atEnd` and `m_readAt`
 * remember where it stands. Each side resets the other's mark, so a change between writing and
 * reading seeks first. `Save` moves the file away, and `Destroy` deletes it.
 */
#include "artwork/records/object_stream.h"

#include "platform/core/folders.h"
#include "platform/scene/scratch_space.h"

namespace cw {
namespace {

constexpr int CreateAttempts = 10;

Path NewStreamPath() {
    std::string name = "tmp_os_";
    for (int i = 0; i < 3; ++i) name += std::to_string(Chance().Range(100'000'000, 999'999'999));
    return Service<ScratchSpace>().Folder() / name;
}

}  // namespace

void RecordFile::init() {
    Destroy();
    m_path = NewStreamPath();
    for (int attempt = 0; attempt < CreateAttempts && !isReady(); ++attempt) Open(std::ios::trunc);
    // Also clears the path, which has to be empty while the stream is not ready.
    if (!isReady()) Destroy();
}

void RecordFile::Load(const Path& loadFileName) {
    Destroy();
    if (!Exists(loadFileName)) return;

    std::error_code error;
    m_path = NewStreamPath();
    if (std::filesystem::copy_file(loadFileName, m_path, error)) {
        // The copy can take over a read-only mode from its source, and `Open` needs to write.
        std::filesystem::permissions(m_path, std::filesystem::perms::owner_write, std::filesystem::perm_options::add,
                                     error);
        // Counts whole records only: 400 bytes of 148-byte records give 2, and the next append
        // goes to byte 296, over the remaining 104.
        m_count = static_cast<int64_t>(std::filesystem::file_size(m_path, error) / objectSize);
    }
    if (error) {
        LogError("Cannot copy {}: {}", loadFileName.string(), error.message());
    } else {
        Open({});
    }
    if (!isReady()) Destroy();
}

Result<void> RecordFile::Save(const Path& saveFileName) {
    if (!isReady()) return Failure("there is no recording to save");
    LogInfo("{}", m_path.string());
    // Every append was flushed, so the file is complete although the stream is still open.
    Result<void> moved = MoveFileAtomically(m_path, saveFileName);
    if (moved) Destroy();
    return moved;
}

void RecordFile::Destroy() {
    fs.close();
    std::error_code goneAlready;
    if (!m_path.empty()) std::filesystem::remove(m_path, goneAlready);
    m_path.clear();
    m_count = 0;
}

void RecordFile::Append(const void* record) {
    if (!isReady()) return;
    m_readAt = -1;
    // Behind the last whole record, so that the stump of a cut-off file does not shift all that follows.
    if (!std::exchange(m_atEnd, true)) {
        // A read past the end leaves error flags that would make the seek and the write fail.
        fs.clear();
        fs.seekp(m_count * static_cast<int64_t>(objectSize));
    }
    if (fs.write(static_cast<const char*>(record), static_cast<std::streamsize>(objectSize)).flush()) {
        ++m_count;
    } else {
        // The count stays, so the next append seeks back and overwrites the partial record.
        m_atEnd = false;
    }
}

bool RecordFile::Fetch(int64_t index, void* record) {
    if (index < 0 || index >= Length()) return false;
    m_atEnd = false;
    // The record after the last one read is in the stream's buffer as a rule.
    if (std::exchange(m_readAt, -1) != index) {
        fs.clear();
        fs.seekg(index * static_cast<int64_t>(objectSize));
    }
    if (fs.read(static_cast<char*>(record), static_cast<std::streamsize>(objectSize))) {
        m_readAt = index + 1;
        return true;
    }
    LogInfo("Well fuck");
    return false;
}

void RecordFile::Open(std::ios::openmode mode) {
    m_atEnd = false;
    m_readAt = -1;
    fs.open(m_path, std::ios::in | std::ios::out | std::ios::binary | mode);
    if (!isReady()) LogError("Cannot open {}: {}", m_path.string(), std::generic_category().message(errno));
}

}  // namespace cw
