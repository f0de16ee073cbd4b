#pragma once

#include <chrono>
#include <memory>
#include <mutex>
#include <string>
#include <unordered_map>

#include "db/catalogue.h"
#include "db/pool.h"
#include "realtime/change.h"

namespace vts {

// Decides whether a user may see a change, by asking the database as that
// user; answers are kept briefly per user and company (or row).
class AccessChecker {
 public:
  AccessChecker(db::Pool& pool, std::shared_ptr<const db::Catalogue> catalogue,
                std::chrono::milliseconds keep = std::chrono::seconds(2))
      : pool_(pool), catalogue_(std::move(catalogue)), keep_(keep) {}

  bool visible(const std::string& userId, const Change& change);
  // Drops every kept answer: who may see what has just changed.
  void forget();

 private:
  bool ask(const std::string& userId, const Change& change);

  db::Pool& pool_;
  std::shared_ptr<const db::Catalogue> catalogue_;
  std::chrono::milliseconds keep_;
  std::mutex mutex_;
  std::unordered_map<std::string, std::pair<bool, std::chrono::steady_clock::time_point>> cache_;
};

}  // namespace vts
