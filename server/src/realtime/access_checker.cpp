#include "realtime/access_checker.h"

#include "db/caller.h"

namespace vts {

bool AccessChecker::visible(const std::string& userId, const Change& change) {
  std::string key = userId + '\x1f';
  if (change.companyId || change.firmId) {
    key += change.companyId.value_or("") + '\x1f' + change.firmId.value_or("");
  } else {
    key += change.table + '\x1f' + change.id.value_or("") + '\x1f' + change.event;
  }
  const auto now = std::chrono::steady_clock::now();
  {
    std::lock_guard lock(mutex_);
    auto it = cache_.find(key);
    if (it != cache_.end() && it->second.second > now) return it->second.first;
  }
  const bool answer = ask(userId, change);
  std::lock_guard lock(mutex_);
  if (cache_.size() > 10000) {
    for (auto it = cache_.begin(); it != cache_.end();) it = it->second.second <= now ? cache_.erase(it) : std::next(it);
  }
  cache_[key] = {answer, now + keep_};
  return answer;
}

void AccessChecker::forget() {
  std::lock_guard lock(mutex_);
  cache_.clear();
}

bool AccessChecker::ask(const std::string& userId, const Change& change) {
  db::Statement statement;
  if (change.companyId || change.firmId) {
    statement = {"select public.change_visible($1, $2)", {change.companyId, change.firmId}};
  } else {
    // A row of no company: visible when the user may read it. A deleted row
    // can no longer be read, so its deletion is not announced.
    const db::Table* table = catalogue_->table(change.table);
    const db::Column* id = table ? table->column("id") : nullptr;
    if (id == nullptr || !change.id || change.event == "DELETE") return false;
    statement = {"select exists (select 1 from public." + db::quoteIdentifier(table->name) + " where id = $1::" +
                     id->type + ")",
                 {change.id}};
  }
  auto connection = pool_.acquire();
  auto result = db::runAsCaller(*connection, userId, statement);
  return result.rows() == 1 && result.flag(0, 0);
}

}  // namespace vts
