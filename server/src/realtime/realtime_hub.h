#pragma once

#include <boost/asio/any_io_executor.hpp>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "auth/access_token.h"
#include "db/catalogue.h"
#include "realtime/access_checker.h"
#include "realtime/change.h"

namespace vts {

class RealtimeSession;

// Changes read from the feed together, in order, each with the end of its
// message (from "event" on), written once for all sockets.
struct ChangeBatch {
  std::vector<Change> changes;
  std::vector<std::string> tails;
};

// The open realtime sockets, by the I/O thread each lives on. The change
// feed's thread hands each batch of changes to every I/O thread with
// sockets, in pieces of a few changes; there each socket matches them
// against its listeners and delivers them in order once its user's access
// is known (asked of the AccessChecker, off the delivery path).
class RealtimeHub {
 public:
  RealtimeHub(std::shared_ptr<const db::Catalogue> catalogue, AccessChecker& checker,
              std::function<TokenCheck(const std::string&)> checkToken)
      : catalogue_(std::move(catalogue)), checker_(checker), checkToken_(std::move(checkToken)) {}

  void add(const std::shared_ptr<RealtimeSession>& session);
  // The changes of one read of the feed, in the order they happened.
  void dispatch(std::vector<Change> changes);

  const db::Catalogue& catalogue() const { return *catalogue_; }
  TokenCheck checkToken(const std::string& token) const { return checkToken_(token); }
  AccessChecker& checker() { return checker_; }

 private:
  struct Thread {
    boost::asio::any_io_executor executor;
    const void* context = nullptr;  // tells the I/O threads apart
    std::vector<std::weak_ptr<RealtimeSession>> sessions;
  };

  std::shared_ptr<const db::Catalogue> catalogue_;
  AccessChecker& checker_;
  std::function<TokenCheck(const std::string&)> checkToken_;
  std::mutex mutex_;
  std::vector<Thread> threads_;
  std::uint64_t round_ = 0;  // counts the pieces handed out (feed thread only)
};

// The end of a change's message: "event", "schema", "table", "id",
// "company_id", "record" or "record_omitted" when the change has them, and
// the closing brace.
std::string changeMessageTail(const Change& change);

}  // namespace vts
