#pragma once

#include <sys/types.h>

#include <string>
#include <vector>

namespace vts::bench {

// Processor seconds (user and system) a process has used so far; 0 once it
// is gone.
double processSeconds(pid_t pid);
// The processes `pid` started that still run.
std::vector<pid_t> childrenOf(pid_t pid);
// The process's program name as the system shows it.
std::string commandOf(pid_t pid);

}  // namespace vts::bench
