#include "process_memory.h"

#include <fstream>
#include <stdexcept>
#include <string>

namespace cw {
namespace {

/// A line of the kernel's account of this process, such as "VmRSS:  1234 kB".
double StatusMiB(const std::string& field) {
    std::ifstream status("/proc/self/status");
    for (std::string line; std::getline(status, line);) {
        if (line.starts_with(field + ':')) return std::stod(line.substr(field.size() + 1)) / 1024;
    }
    throw std::runtime_error("the kernel does not say the process's " + field);
}

}  // namespace

double ResidentMiB() {
    return StatusMiB("VmRSS");
}

double PeakResidentMiB() {
    return StatusMiB("VmHWM");
}

}  // namespace cw
