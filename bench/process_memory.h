#pragma once

namespace cw {

/// What the process holds in memory now, in MiB.
double ResidentMiB();
/// The most that it has held since it began, in MiB.
double PeakResidentMiB();

}  // namespace cw
