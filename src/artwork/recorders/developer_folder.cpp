/*
 * Joins a file name to the "Developer" folder, which goes through EnsureFolder first.
 */
#include "artwork/recorders/developer_folder.h"

#include "artwork/storage/headset_storage.h"
#include "platform/core/folders.h"

namespace cw {

Path DeveloperFile(std::string_view name) {
    return EnsureFolder(CWVR_IO_Android::RootPath() / "Developer") / name;
}

}  // namespace cw
