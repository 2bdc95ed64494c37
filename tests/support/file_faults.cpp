/*
 * Makes one chosen file call fail, or kills the process in the middle of it, so that tests can see
 * what is left on disk. The wrappers made by the macro at the end ask Strikes() first and
 * otherwise hand over to the real function, while a FileFault sets the countdown they share.
 */
#include "support/file_faults.h"

#include <sys/types.h>

#include <atomic>
#include <cerrno>
#include <csignal>

namespace cw {
namespace {

std::atomic<bool> armed;
std::atomic<int> callsToGo;
std::atomic<FileFault::Kind> kindOfFault;

bool Strikes() {
    // The count is compared before it is lowered: with call = 2 the calls see 2, 1 and 0, and the
    // third one strikes. It then stands at -1, which HasStruck looks for, and later calls pass.
    // Unarmed calls are not counted.
    if (!armed || callsToGo-- != 0) return false;
    if (kindOfFault == FileFault::Kind::Kill) std::raise(SIGKILL);
    errno = ENOSPC;
    return true;
}

}  // namespace

FileFault::FileFault(int call, Kind kind) {
    callsToGo = call;
    kindOfFault = kind;
    // Comes last, so that no other thread counts down before the number and the kind are set.
    armed = true;
}

FileFault::~FileFault() {
    armed = false;
}

bool FileFault::HasStruck() const {
    return callsToGo < 0;
}

}  // namespace cw

#define CW_FALLIBLE(Return, name, parameters, arguments)     \
    extern "C" Return __real_##name parameters;              \
    extern "C" Return __wrap_##name parameters {             \
        return cw::Strikes() ? -1 : __real_##name arguments; \
    }

CW_FALLIBLE(int, open, (const char* path, int flags, mode_t mode), (path, flags, mode))
CW_FALLIBLE(ssize_t, write, (int file, const void* bytes, size_t count), (file, bytes, count))
CW_FALLIBLE(int, fsync, (int file), (file))
CW_FALLIBLE(int, rename, (const char* from, const char* to), (from, to))
CW_FALLIBLE(int, renameat2, (int fromFolder, const char* from, int toFolder, const char* to, unsigned flags),
            (fromFolder, from, toFolder, to, flags))
