#pragma once

#include <cstddef>

namespace vts {

// Answers at least this large are followed by a trim.
inline constexpr std::size_t kTrimAfterBytes = 16 * 1024 * 1024;

// Asks that memory freed since (a large answer's) be given back to the
// system: malloc keeps freed pages for reuse, so after a few large replies
// the process would hold their peak for good. The trim runs on a thread of its
// own (it takes milliseconds on a large heap), at most once a second; asks in
// between are served by the next one.
void releaseFreedMemory();

}  // namespace vts
