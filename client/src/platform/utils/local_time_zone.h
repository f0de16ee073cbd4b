#pragma once

namespace vt {

// While TZ is unset, the GNU C library looks up the system's zone file again
// before every conversion of a local time to an instant (a file system call
// each time, most of the cost of such a conversion). Naming that same file in
// TZ as the program starts has its rules read once; local times and their
// instants stay as they were. A TZ already set is kept. A change of the
// system's zone is then seen at the next start.
void pinLocalTimeZone();

}  // namespace vt
