/*
 * Admits connections under one mutex: enter() raises the client's count and the overall count
 * together, and the Place it returns lowers both through leave() when released.
 */
#include "http/connection_counter.h"

#include <sys/resource.h>

#include <algorithm>
#include <string_view>
#include <utility>

namespace vts {

std::size_t ConnectionCounter::KeyHash::operator()(const Key& key) const {
  return std::hash<std::string_view>()(std::string_view(reinterpret_cast<const char*>(key.data()), key.size()));
}

ConnectionCounter::Place& ConnectionCounter::Place::operator=(Place&& other) noexcept {
  if (this != &other) {
    release();
    counter_ = std::move(other.counter_);
    key_ = other.key_;
  }
  return *this;
}

void ConnectionCounter::Place::release() {
  // Emptying the pointer first makes a second release do nothing, while the temporary keeps the
  // counter alive through leave().
  if (counter_) std::exchange(counter_, nullptr)->leave(key_);
}

std::shared_ptr<ConnectionCounter> ConnectionCounter::make(std::size_t perAddress, std::size_t total) {
  return std::shared_ptr<ConnectionCounter>(new ConnectionCounter(perAddress, total));
}

ConnectionCounter::Place ConnectionCounter::enter(const boost::asio::ip::address& address) {
  const Key key = clientKeyBytes(address);
  std::lock_guard lock(mutex_);
  if (open_ >= total_) return {};
  auto& count = byAddress_[key];
  // With a total of 800 and 64 per address, from 700 open on a client holding 4 is refused and one
  // holding 3 enters.
  if (count >= perAddress_ || (open_ >= total_ - reserve_ && count >= few_)) {
    if (count == 0) byAddress_.erase(key);
    return {};
  }
  ++count;
  ++open_;
  return Place(shared_from_this(), key);
}

void ConnectionCounter::leave(const Key& key) {
  std::lock_guard lock(mutex_);
  --open_;
  const auto it = byAddress_.find(key);
  if (--it->second == 0) byAddress_.erase(it);
}

std::size_t connectionsWithinDescriptorLimit(std::size_t wanted, std::size_t reserve) {
  rlimit limit{};
  if (getrlimit(RLIMIT_NOFILE, &limit) != 0 || limit.rlim_cur == RLIM_INFINITY) return wanted;
  const auto descriptors = static_cast<std::size_t>(limit.rlim_cur);
  // 1024 descriptors with 100 reserved allow at most 924; a limit no higher than the reserve still
  // allows one.
  return std::min(wanted, descriptors > reserve ? descriptors - reserve : std::size_t{1});
}

}  // namespace vts
