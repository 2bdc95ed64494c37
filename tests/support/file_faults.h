#pragma once

namespace cw {

/// While it lives, the game's own calls that open, write, flush or rename a file are counted, on every thread, and one
/// of them goes wrong. The linker routes those calls here; see tests/CMakeLists.txt.
class FileFault {
public:
    enum class Kind { DiskFull, Kill };

    /// The first call is number 0.
    FileFault(int call, Kind kind);
    ~FileFault();

    bool HasStruck() const;
};

}  // namespace cw
