#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

#include "api/api_request.h"

namespace vts {

// The largest request header a connection reads (request line and fields).
inline constexpr std::uint32_t kHeaderLimit = 8 * 1024;

// What a request may send, decided from its header before any of its body
// is read: a refusal, answered at once (the connection then closes, as its
// body is left unread), or the largest body it may carry.
struct Admission {
  std::optional<ApiResponse> refusal;
  std::uint64_t bodyLimit = 0;
};

// Checks the publishable key of every request that needs it and picks the
// body limit of the request's route. WebSocket upgrades pass here with no
// body: their key is checked when they are taken over.
Admission admit(const BeastRequest& header, std::string_view publishableKey);

// 413 for a body over `limit` bytes.
ApiResponse bodyTooLarge(std::uint64_t limit);
// 431 for a header over kHeaderLimit.
ApiResponse headerTooLarge();

}  // namespace vts
