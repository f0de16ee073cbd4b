/*
 * Builds each log line whole in memory before sending it to standard error, so the lock covers the
 * output alone. The level limit is one atomic shared by the threads, while the request id is
 * thread-local and appears on a line once a RequestScope has set it. Work handed to another thread
 * therefore carries no id until a scope is opened there too.
 */
#include "util/log.h"

#include <unistd.h>

#include <atomic>
#include <chrono>
#include <cstdio>
#include <ctime>
#include <mutex>
#include <random>

#include "util/json_input.h"

namespace vts::log {

namespace {

std::atomic<int> threshold{static_cast<int>(Level::info)};
std::mutex writing;
thread_local std::string currentId;

constexpr std::string_view kNames[] = {"error", "warn", "info", "debug"};

std::string utcNow() {
  const auto now = std::chrono::system_clock::now();
  const std::time_t seconds = std::chrono::system_clock::to_time_t(now);
  const auto millis = std::chrono::duration_cast<std::chrono::milliseconds>(now.time_since_epoch()).count() % 1000;
  std::tm parts{};
  gmtime_r(&seconds, &parts);
  char text[40];
  const std::size_t length = std::strftime(text, sizeof text, "%Y-%m-%dT%H:%M:%S", &parts);
  std::snprintf(text + length, sizeof text - length, ".%03dZ", static_cast<int>(millis));
  return text;
}

}  // namespace

std::optional<Level> levelNamed(std::string_view name) {
  for (int i = 0; i < 4; ++i)
    if (kNames[i] == name) return static_cast<Level>(i);
  return std::nullopt;
}

void setLevel(Level level) { threshold = static_cast<int>(level); }

bool enabled(Level level) { return static_cast<int>(level) <= threshold; }

void write(Level level, std::string_view text) {
  if (!enabled(level)) return;
  std::string line = utcNow();
  line += ' ';
  line += kNames[static_cast<int>(level)];
  if (!currentId.empty()) {
    line += " [";
    line += currentId;
    line += ']';
  }
  line += ' ';
  line += validUtf8(text);
  line += '\n';
  // Held until the last byte is out: a short write is resumed below, and another thread's line
  // must not land between the two halves.
  std::lock_guard lock(writing);
  std::size_t done = 0;
  while (done < line.size()) {
    const ssize_t written = ::write(STDERR_FILENO, line.data() + done, line.size() - done);
    if (written <= 0) return;
    done += static_cast<std::size_t>(written);
  }
}

std::string newRequestId() {
  // A random start keeps ids of several server instances apart in shared logs.
  static const std::uint64_t start = std::random_device{}();
  // The random number fills the upper 32 bits and the counter the lower: a start of 0x1a2b3c4d
  // makes the third id 1a2b3c4d00000002.
  static std::atomic<std::uint64_t> next{0};
  char text[17];
  std::snprintf(text, sizeof text, "%016llx", static_cast<unsigned long long>((start << 32) + next++));
  return text;
}

const std::string& currentRequestId() { return currentId; }

// The former id is kept, so scopes on one thread can nest and must end in reverse order.
RequestScope::RequestScope(std::string id) : previous_(std::move(currentId)) { currentId = std::move(id); }

RequestScope::~RequestScope() { currentId = std::move(previous_); }

std::string loggedTarget(std::string_view target) { return validUtf8(target.substr(0, target.find('?')), 200); }

}  // namespace vts::log
