#pragma once

#include <sys/types.h>

#include <string>
#include <vector>

namespace vts::test {

// A PDF of `objects` (numbered from 1, the first the catalogue) with a
// correct cross-reference table.
std::string pdfOf(const std::vector<std::string>& objects);

// Pages whose content draws form 1, which draws form 2 sixteen times, and so
// on `depth` deep: a few kilobytes that take billions of steps to draw or
// to take the text from.
std::string nestedFormsPdf(int pages, int depth);

// One page of 200,000 by 200,000 points without text: a scan to render.
std::string hugePagePdf();

// The children of process `pid` (any of its threads'): the server's reading
// processes.
std::vector<pid_t> childrenOf(pid_t pid);

// Kills the reading processes of the server `pid`. A stalling file read by
// a server whose reads may take an hour holds its place until the test ends
// it here; the server then answers it as a read that took too long (422).
void endReads(pid_t pid);

}  // namespace vts::test
