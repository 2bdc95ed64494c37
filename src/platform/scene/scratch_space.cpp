/*
 * Gives each run a folder named after its process id, and clears away folders whose process is
 * gone.
 */
#include "platform/scene/scratch_space.h"

#include <unistd.h>

#include <csignal>

#include "platform/core/folders.h"

namespace cw {
namespace {

void Discard(const Path& path) {
    // Taking an error code keeps a failed deletion from throwing.
    std::error_code leftForTheNextRun;
    std::filesystem::remove_all(path, leftForTheNextRun);
}

}  // namespace

ScratchSpace::ScratchSpace() : m_folder(World::Current().DataFolder() / "Scratch" / std::to_string(getpid())) {
    for (const Path& folder : Subfolders(m_folder.parent_path())) {
        const pid_t owner = std::atoi(folder.filename().c_str());
        // Signal 0 only asks whether the process exists. Any error but ESRCH, such as EPERM, keeps
        // the folder. One with this run's own id is a leftover, since ids are reused.
        if (folder == m_folder || (kill(owner, 0) != 0 && errno == ESRCH)) Discard(folder);
    }
    EnsureFolder(m_folder);
}

ScratchSpace::~ScratchSpace() {
    Discard(m_folder);
}

void DiscardInBackground(const Path& path) {
    std::ignore = StartJob(Discard, path);
}

}  // namespace cw
