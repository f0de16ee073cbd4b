#pragma once

#include <boost/asio/thread_pool.hpp>
#include <chrono>
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

#include "db/catalogue.h"
#include "db/pool.h"
#include "realtime/change.h"

namespace vts {

// Decides whether a user may see a change, by asking the database as that
// user on threads of its own, so that the sockets that deliver changes never
// wait on the database. Answers are kept briefly per user and company (or
// row).
class AccessChecker {
 public:
  using Answer = std::function<void(bool visible)>;

  AccessChecker(db::Pool& pool, std::shared_ptr<const db::Catalogue> catalogue,
                std::chrono::milliseconds keep = std::chrono::seconds(2), std::size_t threads = 2);
  ~AccessChecker();
  AccessChecker(const AccessChecker&) = delete;
  AccessChecker& operator=(const AccessChecker&) = delete;

  // The kept answer, when there is one.
  std::optional<bool> known(const std::string& userId, const Change& change);
  // Asks the database; `done` gets the answer (false when the check failed)
  // on one of the checker's threads, or at once when an answer is kept. Asks
  // for the same user and company while one is on its way share it.
  void ask(const std::string& userId, const Change& change, Answer done);
  // Drops every kept answer: who may see what has just changed. Answers on
  // their way go to those who asked for them but are not kept.
  void forget();

 private:
  using Clock = std::chrono::steady_clock;
  using Waiters = std::vector<Answer>;

  static std::string keyOf(const std::string& userId, const Change& change);
  std::optional<bool> keptAnswer(const std::string& key, Clock::time_point now);  // with mutex_ held
  bool query(const std::string& userId, const Change& change);
  void answered(const std::string& key, const std::shared_ptr<Waiters>& waiters, std::uint64_t generation,
                std::optional<bool> answer);

  db::Pool& pool_;
  std::shared_ptr<const db::Catalogue> catalogue_;
  std::chrono::milliseconds keep_;
  std::mutex mutex_;
  std::unordered_map<std::string, std::pair<bool, Clock::time_point>> cache_;
  std::unordered_map<std::string, std::shared_ptr<Waiters>> waiting_;  // asks on their way, by key
  std::uint64_t generation_ = 0;                                       // counts forget()
  boost::asio::thread_pool threads_;
};

}  // namespace vts
