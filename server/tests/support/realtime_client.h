#pragma once

#include <chrono>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "util/json.h"

namespace vts::test {

// A realtime WebSocket client that waits for messages with a time limit.
class RealtimeClient {
 public:
  RealtimeClient(std::uint16_t port, const std::string& apiKey);
  ~RealtimeClient();

  void send(const Json& message);
  // The next message, or nullopt when none arrives in time.
  std::optional<Json> receive(std::chrono::milliseconds timeout = std::chrono::seconds(10));

 private:
  // The socket and its read in progress, kept out of this header.
  struct Link;
  std::unique_ptr<Link> link_;
};

}  // namespace vts::test
