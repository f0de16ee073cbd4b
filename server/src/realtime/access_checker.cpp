/*
 * Tells whether a user may see a change, from a short-lived cache or by a query run as that user
 * on the checker's own threads. ask() looks in the cache, then joins a query already on its way
 * for the same key, and otherwise posts a new one; answered() stores the result and calls everyone
 * waiting. mutex_ guards the cache, the waiting lists and the generation, and is released before
 * queries and callbacks run. A change that names a user skips all this: comparing the ids decides.
 */
#include "realtime/access_checker.h"

#include <boost/asio/post.hpp>

#include "db/caller.h"
#include "util/log.h"

namespace vts {

namespace {

constexpr std::size_t kKeptAnswers = 10000;  // past this, expired answers are swept out

}  // namespace

AccessChecker::AccessChecker(db::Pool& pool, std::shared_ptr<const db::Catalogue> catalogue,
                             std::chrono::milliseconds keep, std::size_t threads)
    : pool_(pool), catalogue_(std::move(catalogue)), keep_(keep), threads_(threads) {}

// Waits for the posted queries, which use `this`, before the other members are destroyed.
AccessChecker::~AccessChecker() { threads_.join(); }

// A change with a company or firm is keyed by those alone, so its rows and tables share one
// answer. Others need the row and the event, since a DELETE is answered differently. The separator
// keeps "ab" + "c" apart from "a" + "bc".
std::string AccessChecker::keyOf(const std::string& userId, const Change& change) {
  std::string key = userId + '\x1f';
  if (change.companyId || change.firmId) {
    key += change.companyId.value_or("") + '\x1f' + change.firmId.value_or("");
  } else {
    key += change.table + '\x1f' + change.id.value_or("") + '\x1f' + change.event;
  }
  return key;
}

std::optional<bool> AccessChecker::keptAnswer(const std::string& key, Clock::time_point now) {
  auto it = cache_.find(key);
  if (it == cache_.end() || it->second.second <= now) return std::nullopt;
  return it->second.first;
}

std::optional<bool> AccessChecker::known(const std::string& userId, const Change& change) {
  if (change.userId) return *change.userId == userId;
  const std::string key = keyOf(userId, change);
  std::lock_guard lock(mutex_);
  return keptAnswer(key, Clock::now());
}

void AccessChecker::ask(const std::string& userId, const Change& change, Answer done) {
  if (change.userId) return done(*change.userId == userId);
  std::string key = keyOf(userId, change);
  std::shared_ptr<Waiters> waiters;
  std::uint64_t generation = 0;
  std::optional<bool> kept;
  {
    std::lock_guard lock(mutex_);
    kept = keptAnswer(key, Clock::now());
    if (!kept) {
      // A new key gets an empty pointer here, which marks this ask as the one that must start the
      // query.
      auto& slot = waiting_[key];
      if (slot) {
        slot->push_back(std::move(done));
        return;
      }
      slot = std::make_shared<Waiters>();
      slot->push_back(std::move(done));
      waiters = slot;
      generation = generation_;
    }
  }
  if (kept) return done(*kept);
  boost::asio::post(threads_, [this, key = std::move(key), userId, change, waiters, generation] {
    std::optional<bool> answer;
    try {
      answer = query(userId, change);
    } catch (const std::exception& error) {
      log::error(std::string("realtime access check failed: ") + error.what());
    }
    answered(key, waiters, generation, answer);
  });
}

void AccessChecker::answered(const std::string& key, const std::shared_ptr<Waiters>& waiters,
                             std::uint64_t generation, std::optional<bool> answer) {
  Waiters callbacks;
  {
    std::lock_guard lock(mutex_);
    callbacks = std::move(*waiters);
    waiters->clear();
    auto it = waiting_.find(key);
    // After forget() the key may already belong to a newer query's list, so only this query's own
    // entry is removed.
    if (it != waiting_.end() && it->second == waiters) waiting_.erase(it);
    // An answer asked for before forget() may tell what no longer holds.
    if (answer && generation == generation_) {
      const auto now = Clock::now();
      if (cache_.size() > kKeptAnswers) {
        std::erase_if(cache_, [now](const auto& kept) { return kept.second.second <= now; });
      }
      cache_[key] = {*answer, now + keep_};
    }
  }
  for (auto& done : callbacks) {
    try {
      // A failed query gives false here but is not cached, so the next ask tries again.
      done(answer.value_or(false));
    } catch (const std::exception& error) {
      log::error(std::string("delivering a realtime access answer: ") + error.what());
    }
  }
}

void AccessChecker::forget() {
  std::lock_guard lock(mutex_);
  cache_.clear();
  // Asks from now on start their own query; those on the way still answer
  // whoever waits for them.
  waiting_.clear();
  // A query posted earlier carries the old number, so answered() will not cache its result.
  ++generation_;
}

bool AccessChecker::query(const std::string& userId, const Change& change) {
  db::Statement statement;
  if (change.companyId || change.firmId) {
    statement = {"select public.change_visible($1, $2)", {change.companyId, change.firmId}};
  } else {
    // A row of no company: visible when the user may read it. A deleted row
    // can no longer be read, so its deletion is not announced.
    const db::Table* table = catalogue_->table(change.table);
    // A row whose table is not in the catalogue, or has no id column there, is reported as not
    // visible.
    const db::Column* id = table ? table->column("id") : nullptr;
    if (id == nullptr || !change.id || change.event == "DELETE") return false;
    // The table's name and the id's type come from the catalogue; the id itself is bound as $1 and
    // cast to that type.
    statement = {"select exists (select 1 from public." + db::quoteIdentifier(table->name) + " where id = $1::" +
                     id->type + ")",
                 {change.id}};
  }
  auto connection = pool_.acquire();
  auto result = db::runAsCaller(*connection, userId, statement);
  return result.rows() == 1 && result.flag(0, 0);
}

}  // namespace vts
