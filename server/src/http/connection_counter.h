#pragma once

#include <boost/asio/ip/address.hpp>
#include <algorithm>
#include <array>
#include <cstddef>
#include <memory>
#include <mutex>
#include <unordered_map>

#include "util/client_key.h"

namespace vts {

// Counts the open connections, per client (`clientKey` of the address the
// socket sees) and in all, against their caps. The last eighth of the total
// is kept for clients holding few connections (under a sixteenth of the
// per-address cap), so that many addresses each at their cap cannot shut
// everyone else out. Shared by the I/O threads.
class ConnectionCounter : public std::enable_shared_from_this<ConnectionCounter> {
  using Key = ClientKeyBytes;
  struct KeyHash {
    std::size_t operator()(const Key& key) const;
  };

 public:
  // A connection's place in the counts, given back when it is destroyed or
  // released. An empty place was refused: its address or the server is at
  // its cap.
  class Place {
   public:
    Place() = default;
    Place(Place&& other) noexcept : counter_(std::move(other.counter_)), key_(other.key_) {}
    Place& operator=(Place&& other) noexcept;
    ~Place() { release(); }

    explicit operator bool() const { return counter_ != nullptr; }
    void release();

   private:
    friend class ConnectionCounter;
    Place(std::shared_ptr<ConnectionCounter> counter, const Key& key) : counter_(std::move(counter)), key_(key) {}

    std::shared_ptr<ConnectionCounter> counter_;
    Key key_{};
  };

  // Made only as a shared object: places keep it alive.
  static std::shared_ptr<ConnectionCounter> make(std::size_t perAddress, std::size_t total);

  Place enter(const boost::asio::ip::address& address);

 private:
  ConnectionCounter(std::size_t perAddress, std::size_t total)
      : perAddress_(perAddress), total_(total), reserve_(total / 8), few_(std::max<std::size_t>(1, perAddress / 16)) {}
  void leave(const Key& key);

  const std::size_t perAddress_;
  const std::size_t total_;
  const std::size_t reserve_;  // places only clients holding fewer than few_ may take
  const std::size_t few_;
  std::mutex mutex_;
  std::size_t open_ = 0;
  std::unordered_map<Key, std::size_t, KeyHash> byAddress_;
};

// `wanted`, lowered to what the process's descriptor limit leaves after
// `reserve` descriptors (database connections, files).
std::size_t connectionsWithinDescriptorLimit(std::size_t wanted, std::size_t reserve);

}  // namespace vts
