#pragma once

// The small measuring helpers every benchmark uses: medians, percentiles,
// elapsed times, interleaved rounds, the machine's load and a process's
// memory. Header only and free of Qt and of the server, so that any benchmark
// can link it.

#include <sys/types.h>

#include <algorithm>
#include <chrono>
#include <cstddef>
#include <cstdlib>
#include <ctime>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

namespace vt::bench {

using Clock = std::chrono::steady_clock;

// The middle value; the mean of the two middle ones for an even count; 0 for
// none.
inline double median(std::vector<double> values) {
  if (values.empty()) return 0;
  std::sort(values.begin(), values.end());
  const std::size_t n = values.size();
  return n % 2 ? values[n / 2] : (values[n / 2 - 1] + values[n / 2]) / 2;
}

// The value below which the share `p` of `values` lies; 0 for none.
inline double percentile(std::vector<double> values, double p) {
  if (values.empty()) return 0;
  std::sort(values.begin(), values.end());
  return values[std::min(values.size() - 1, static_cast<std::size_t>(p * static_cast<double>(values.size())))];
}

inline double msSince(Clock::time_point start) {
  return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
}

inline double secondsSince(Clock::time_point start) {
  return std::chrono::duration<double>(Clock::now() - start).count();
}

// Seconds of `clock` (CLOCK_PROCESS_CPUTIME_ID, CLOCK_THREAD_CPUTIME_ID, ...).
inline double seconds(clockid_t clock) {
  timespec now{};
  clock_gettime(clock, &now);
  return static_cast<double>(now.tv_sec) + static_cast<double>(now.tv_nsec) / 1e9;
}

// Milliseconds that `work` takes.
template <class Work>
inline double timedMs(Work&& work) {
  const Clock::time_point start = Clock::now();
  work();
  return msSince(start);
}

// Runs each side once uncounted (fonts, caches and allocations warm up), then
// `rounds` rounds of every side, the side that goes first turning each round.
// Gives each side's figures (what its function returned), in the sides' order.
inline std::vector<std::vector<double>> interleavedRounds(const std::vector<std::function<double()>>& sides,
                                                          int rounds) {
  std::vector<std::vector<double>> figures(sides.size());
  for (const auto& side : sides) side();
  for (int round = 0; round < rounds; ++round) {
    for (std::size_t k = 0; k < sides.size(); ++k) {
      const std::size_t side = (k + static_cast<std::size_t>(round)) % sides.size();
      figures[side].push_back(sides[side]());
    }
  }
  return figures;
}

// The first line of /proc/loadavg, empty where there is none.
inline std::string loadAverage() {
  std::ifstream file("/proc/loadavg");
  std::string line;
  std::getline(file, line);
  return line;
}

// A "VmRSS:"-like field of /proc/<pid>/status in KiB ("self": this
// process); 0 when unreadable.
inline long statusKib(const std::string& pid, const char* field) {
  std::ifstream file("/proc/" + pid + "/status");
  std::string line;
  const std::string name = field;
  while (std::getline(file, line))
    if (line.rfind(name, 0) == 0) return std::atol(line.c_str() + name.size());
  return 0;
}

inline long statusKib(pid_t pid, const char* field) { return statusKib(std::to_string(pid), field); }

// Lets the peak (VmHWM) of a process start again from its present size.
inline void resetPeak(const std::string& pid = "self") {
  std::ofstream file("/proc/" + pid + "/clear_refs");
  file << "5";
}

inline void resetPeak(pid_t pid) { resetPeak(std::to_string(pid)); }

}  // namespace vt::bench
