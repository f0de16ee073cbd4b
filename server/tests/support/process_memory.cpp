/*
 * Reads single memory figures of a process from its /proc status file.
 */
#include "support/process_memory.h"

#include <fstream>
#include <stdexcept>
#include <string>

namespace vts::test {

namespace {

long long statusField(pid_t pid, const std::string& field) {
  std::ifstream status("/proc/" + std::to_string(pid) + "/status");
  std::string line;
  while (std::getline(status, line)) {
    // std::stoll skips the blanks and stops at the unit: "VmRSS:   1234 kB" gives 1234.
    if (line.rfind(field + ":", 0) == 0) return std::stoll(line.substr(field.size() + 1));
  }
  throw std::runtime_error("no " + field + " for process " + std::to_string(pid));
}

}  // namespace

long long residentKiB(pid_t pid) { return statusField(pid, "VmRSS"); }

long long peakResidentKiB(pid_t pid) { return statusField(pid, "VmHWM"); }

}  // namespace vts::test
