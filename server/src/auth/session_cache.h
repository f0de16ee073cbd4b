#pragma once

#include <chrono>
#include <mutex>
#include <optional>
#include <string>
#include <unordered_map>

namespace vts {

// Whether sign-in sessions are alive, as last read from the database, kept
// for a moment so that a client's stream of requests does not ask on each
// one. Ends are learnt sooner than that: this instance forgets the sessions
// it ends itself, and the database announces every end to all instances
// (SessionListener). The moment only matters when an announcement is lost.
class SessionCache {
 public:
  using Clock = std::chrono::steady_clock;

  explicit SessionCache(Clock::duration keep = std::chrono::seconds(2)) : keep_(keep) {}
  SessionCache(const SessionCache&) = delete;
  SessionCache& operator=(const SessionCache&) = delete;

  // The cache the server's access checks use: one per process, so that work
  // which ends sessions reaches it without being handed it.
  static SessionCache& shared();

  // nullopt when the database has to be asked.
  std::optional<bool> alive(const std::string& sessionId) const;
  // What the database answered. An "alive" read from before an end was
  // announced does not hide that end.
  void remember(const std::string& sessionId, bool alive);
  // The session has ended (an announcement).
  void ended(const std::string& sessionId);
  // Ask the database next time.
  void forget(const std::string& sessionId);
  // Ask the database about every session next time.
  void clear();

 private:
  struct Entry {
    bool alive = false;
    Clock::time_point at;
  };
  void put(const std::string& sessionId, Entry entry);

  static constexpr std::size_t kFirstSweep = 4096;

  Clock::duration keep_;
  mutable std::mutex mutex_;
  std::unordered_map<std::string, Entry> entries_;
  std::size_t sweepAt_ = kFirstSweep;  // stale entries are swept out at this size
};

}  // namespace vts
