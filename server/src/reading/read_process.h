#pragma once

#include <chrono>
#include <stdexcept>
#include <string>

#include "reading/document_reader.h"
#include "reading/invoice_rules.h"
#include "util/json.h"

namespace vts::reading {

// What one reading child may take before it is stopped.
struct ChildLimits {
  std::chrono::milliseconds wallClock{60'000};  // killed once it is over
  long long addressSpaceBytes = 1024LL << 20;
  int cpuSeconds = 240;  // all its threads together
  // Readers take only processor time nothing else wants (the idle
  // scheduling class), so that a firm sending costly files slows its own
  // reads rather than every firm's requests; a reader starved that way ends
  // at the wall clock like any other slow read.
  bool idleClass = true;
};

// The reader cannot take the read: the server is stopping.
class ReadingStopped : public std::runtime_error {
 public:
  ReadingStopped() : std::runtime_error("The server is stopping; try again in a moment") {}
};

// The draft of an invoice read from `bytes` by a child process running this
// program's hidden read-document command under `limits`. A file that cannot
// be read, or whose reading hits a limit, throws DocumentError with the
// user's message; a child that fails otherwise throws std::runtime_error.
Json readInChild(const std::string& bytes, MediaType type, PartnerSide side, const ChildLimits& limits);

// Kills every reading child and refuses new reads (ReadingStopped), at shutdown.
void stopReadingChildren();

}  // namespace vts::reading
