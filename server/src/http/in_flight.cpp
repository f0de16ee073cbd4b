/*
 * Counts requests per key under one mutex; a key's entry goes when its count returns to zero.
 */
#include "http/in_flight.h"

namespace vts {

std::shared_ptr<InFlight> InFlight::make(std::size_t perKey) {
  return std::shared_ptr<InFlight>(new InFlight(perKey));
}

std::shared_ptr<void> InFlight::enter(const std::string& key) {
  {
    std::lock_guard lock(mutex_);
    auto& count = counts_[key];
    if (count >= perKey_) return nullptr;
    ++count;
  }
  // Owns no memory: its deleter calls leave, and the captured self keeps the counter alive
  // meanwhile.
  return std::shared_ptr<void>(static_cast<void*>(this), [self = shared_from_this(), key](void*) { self->leave(key); });
}

void InFlight::leave(const std::string& key) {
  std::lock_guard lock(mutex_);
  const auto found = counts_.find(key);
  if (found != counts_.end() && --found->second == 0) counts_.erase(found);
}

}  // namespace vts
