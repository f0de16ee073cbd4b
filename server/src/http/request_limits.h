#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "api/api_request.h"
#include "http/in_flight.h"

namespace vts {

// The largest request header a connection reads (request line and fields).
inline constexpr std::uint32_t kHeaderLimit = 8 * 1024;

// What a request may send, decided from its header before any of its body
// is read: a refusal, answered at once (the connection then closes, as its
// body is left unread), or the largest body it may carry.
struct Admission {
  std::optional<ApiResponse> refusal;
  std::uint64_t bodyLimit = 0;
  // A place the request holds until it is answered (see `admit`); null for most.
  std::shared_ptr<void> place;
  // Set beside `refusal` when the request may wait for its place instead:
  // asked again while it waits, the request goes on with the place it gives,
  // and is refused when none came within the wait.
  std::function<std::shared_ptr<void>()> retry;
};

// Anyone may send a body of this size to any route; larger ones need a session.
inline constexpr std::uint64_t kAnonymousBody = 64 * 1024;

// The user of a bearer token that may send a large body, decided without
// waiting for the database: signed by this server, not expired, and its
// session not known to have ended (the router checks the session again);
// nullopt otherwise.
using SessionProbe = std::function<std::optional<std::string>(std::string_view token)>;
SessionProbe sessionProbe(std::string tokenSecret);

// Checks the publishable key of every request that needs it and picks the
// body limit of the request's route. With a probe, a body over
// kAnonymousBody also needs a live session: announced without one it is
// refused 401, and a chunked one is cut at kAnonymousBody. WebSocket upgrades
// pass here with no body: their key is checked when they are taken over.
// With `documentReads`, a signed-in user's documents sent to be read
// ("read-invoice") each hold a place of that user until answered; past its
// cap one waits for a place before its body (a large file) is read, and is
// refused 503 when none comes.
Admission admit(const BeastRequest& header, std::string_view publishableKey, const SessionProbe& session = {},
                InFlight* documentReads = nullptr);

// 413 for a body over `limit` bytes.
ApiResponse bodyTooLarge(std::uint64_t limit);
// 431 for a header over kHeaderLimit.
ApiResponse headerTooLarge();
// 400 for a request the parser refuses (framing fields that contradict each
// other, a length that is no number); `why` is the parser's own word.
ApiResponse malformedRequest(std::string_view why);
// 503 while the bodies being read take the whole body budget.
ApiResponse bodiesBusy();

}  // namespace vts
