#pragma once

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

// The open realtime sockets; fans each change out to the sockets whose
// listeners match and whose user may see it.
class RealtimeHub {
 public:
  RealtimeHub(std::shared_ptr<const db::Catalogue> catalogue, AccessChecker& checker,
              std::function<TokenCheck(const std::string&)> checkToken)
      : catalogue_(std::move(catalogue)), checker_(checker), checkToken_(std::move(checkToken)) {}

  void add(const std::shared_ptr<RealtimeSession>& session);
  void dispatch(const Change& change);

  const db::Catalogue& catalogue() const { return *catalogue_; }
  TokenCheck checkToken(const std::string& token) const { return checkToken_(token); }

 private:
  std::shared_ptr<const db::Catalogue> catalogue_;
  AccessChecker& checker_;
  std::function<TokenCheck(const std::string&)> checkToken_;
  std::mutex mutex_;
  std::vector<std::weak_ptr<RealtimeSession>> sessions_;
};

}  // namespace vts
