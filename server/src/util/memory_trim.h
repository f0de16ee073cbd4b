#pragma once

#include <cstddef>

namespace vts {

// Answers at least this large are followed by a trim.
inline constexpr std::size_t kTrimAfterBytes = 16 * 1024 * 1024;

// Keeps memory that large bodies and answers freed for reuse, instead of
// malloc's default of mapping each large block afresh and unmapping it when
// freed: under a stream of large requests every such block was paged in again,
// and page faults cost the other requests' threads too. What is kept goes back
// to the system through `releaseFreedMemory`. Called once, at the start.
void keepFreedMemoryForReuse();

// Asks that memory freed since (a large answer's) be given back to the
// system: malloc keeps freed pages for reuse, so after a few large replies
// the process would hold their peak for good. The trim runs on a thread of its
// own (it takes milliseconds on a large heap) once a second has passed without
// a further ask, so that a stream of large requests reuses its memory instead
// of paging it in again after every trim; a stream that never pauses is
// trimmed every ten seconds.
void releaseFreedMemory();

}  // namespace vts
