#include "auth/session_cache.h"

#include <algorithm>
#include <iterator>

namespace vts {

SessionCache& SessionCache::shared() {
  static SessionCache cache;
  return cache;
}

std::optional<bool> SessionCache::alive(const std::string& sessionId) const {
  const auto now = Clock::now();
  std::lock_guard lock(mutex_);
  const auto found = entries_.find(sessionId);
  if (found == entries_.end() || now - found->second.at >= keep_) return std::nullopt;
  return found->second.alive;
}

void SessionCache::remember(const std::string& sessionId, bool alive) {
  const Entry entry{alive, Clock::now()};
  std::lock_guard lock(mutex_);
  const auto found = entries_.find(sessionId);
  // An end announced while the database was being asked stays: the answer
  // may have been read before it.
  if (alive && found != entries_.end() && !found->second.alive && entry.at - found->second.at < keep_) return;
  put(sessionId, entry);
}

void SessionCache::ended(const std::string& sessionId) {
  const Entry entry{false, Clock::now()};
  std::lock_guard lock(mutex_);
  put(sessionId, entry);
}

void SessionCache::forget(const std::string& sessionId) {
  std::lock_guard lock(mutex_);
  entries_.erase(sessionId);
}

void SessionCache::clear() {
  std::lock_guard lock(mutex_);
  entries_.clear();
}

void SessionCache::put(const std::string& sessionId, Entry entry) {
  if (entries_.size() >= sweepAt_) {
    for (auto it = entries_.begin(); it != entries_.end();) {
      it = entry.at - it->second.at >= keep_ ? entries_.erase(it) : std::next(it);
    }
    // Sweeping again only once the map has doubled keeps it cheap per insertion.
    sweepAt_ = std::max(kFirstSweep, 2 * entries_.size());
  }
  entries_[sessionId] = entry;
}

}  // namespace vts
