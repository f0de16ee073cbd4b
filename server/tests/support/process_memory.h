#pragma once

#include <sys/types.h>

namespace vts::test {

// The memory of process `pid` as /proc tells it, in KiB: resident now
// (VmRSS) and the peak of resident so far (VmHWM).
long long residentKiB(pid_t pid);
long long peakResidentKiB(pid_t pid);

}  // namespace vts::test
