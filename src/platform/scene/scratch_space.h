#pragma once

#include "platform/scene/world.h"

namespace cw {

/// Room for this run's temporary files, on the same file system as the player's own. It is emptied when the run ends;
/// what a killed run left behind goes when the next one starts.
class ScratchSpace : public System {
public:
    ScratchSpace();
    ~ScratchSpace() override;

    const Path& Folder() const { return m_folder; }
    /// A name in that folder which has not been given out before.
    Path NewPath() { return m_folder / std::to_string(++m_lastName); }

private:
    Path m_folder;
    unsigned m_lastName = 0;
};

/// Has a worker delete a file, or a folder with everything in it.
void DiscardInBackground(const Path& path);

}  // namespace cw
