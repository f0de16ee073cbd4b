#pragma once

#include <cstddef>
#include <memory>
#include <mutex>
#include <string>
#include <unordered_map>

namespace vts {

// Requests being answered per client or per signed-in user, against a cap:
// one client's flood waits on its own answers, not on everyone's. Shared by
// the I/O threads.
class InFlight : public std::enable_shared_from_this<InFlight> {
 public:
  static std::shared_ptr<InFlight> make(std::size_t perKey);

  // A place for one request of `key`, given back when the last copy is
  // dropped; null when `key` has its cap in flight.
  std::shared_ptr<void> enter(const std::string& key);

 private:
  explicit InFlight(std::size_t perKey) : perKey_(perKey) {}
  void leave(const std::string& key);

  const std::size_t perKey_;
  std::mutex mutex_;
  std::unordered_map<std::string, std::size_t> counts_;
};

}  // namespace vts
