/*
 * Takes changes into a queue from other threads and drains it on one thread, which looks up the
 * current rows in the database and passes each round on through the deliver callback. The
 * constructor builds one select per table and then starts that thread; the queue and the loss and
 * stop flags are shared under the mutex, while the connection is used by the reading thread alone.
 * A change whose row has vanished is dropped, and a loss mark it carried moves to the next change
 * that goes out, so a gap in the feed is still reported.
 */
#include "realtime/change_records.h"

#include <algorithm>
#include <string_view>
#include <utility>

#include "rest/row_json.h"
#include "util/log.h"

namespace vts {

namespace {

// Changes read in one round at most; more wait for the next.
constexpr std::size_t kChangesPerRound = 2000;

// Both ids are needed: readTable looks the row up by id and compares its company id, and it
// dereferences both without checking. A DELETE leaves no row to read.
bool carriesRecord(const Change& change) {
  return (change.event == "INSERT" || change.event == "UPDATE") && change.id && change.companyId;
}

}  // namespace

ChangeRecords::ChangeRecords(std::string conninfo, std::shared_ptr<const db::Catalogue> catalogue,
                             const std::vector<std::string>& tables, Deliver deliver, const Omitted& omitted)
    : conninfo_(std::move(conninfo)), catalogue_(std::move(catalogue)), deliver_(std::move(deliver)) {
  for (const auto& name : tables) {
    const db::Table* table = catalogue_->table(name);
    const db::Column* id = table ? table->column("id") : nullptr;
    // A table skipped here has no entry in reads_, so its changes go on without a record and
    // without being marked recordOmitted.
    if (id == nullptr || table->column("company_id") == nullptr) continue;
    const auto left = omitted.find(table->name);
    TableRead read;
    read.sql = "select ";
    for (const auto& column : table->columns) {
      if (left != omitted.end() && left->second.contains(column.name)) continue;
      // The pointers reach into the catalogue, which catalogue_ keeps alive. They are added in
      // step with the select list, so result column i belongs to columns[i]; with three columns
      // kept, the id text is at 3 and the company id at 4.
      read.columns.push_back(&column);
      read.sql += selectExpression(column, "t0") + ", ";
    }
    read.sql += "t0.id::text, t0.company_id::text from public." + db::quoteIdentifier(table->name) +
                " t0 where t0.id = any($1::" + id->type + "[])";
    reads_.emplace(table->name, std::move(read));
  }
  // Started last, because the thread reads reads_ without a lock and the map must not change once
  // it runs.
  thread_ = std::thread([this] { run(); });
}

ChangeRecords::~ChangeRecords() { stop(); }

// A round already being read or delivered is finished before the join returns, but changes still
// queued are discarded. Calling it twice is harmless, as the destructor does after an explicit
// stop.
void ChangeRecords::stop() {
  {
    std::lock_guard lock(mutex_);
    stopping_ = true;
  }
  wake_.notify_one();
  if (thread_.joinable()) thread_.join();
}

// Wakes nobody, since the mark needs a change to travel on. Several losses before the next add()
// become one mark.
void ChangeRecords::lost() {
  std::lock_guard lock(mutex_);
  lost_ = true;
}

void ChangeRecords::add(std::vector<Change> changes) {
  if (changes.empty()) return;
  {
    std::lock_guard lock(mutex_);
    // The mark goes on the first of the new changes, not on the head of the queue: what is already
    // queued came before the loss. An empty add() returns earlier and leaves the flag set.
    if (std::exchange(lost_, false)) changes.front().afterLoss = true;
    if (queued_.empty()) {
      queued_ = std::move(changes);
    } else {
      queued_.insert(queued_.end(), std::make_move_iterator(changes.begin()), std::make_move_iterator(changes.end()));
    }
  }
  wake_.notify_one();
}

void ChangeRecords::run() {
  for (;;) {
    std::vector<Change> changes;
    {
      std::unique_lock lock(mutex_);
      wake_.wait(lock, [this] { return stopping_ || !queued_.empty(); });
      if (stopping_) return;
      // With 4500 changes queued, the rounds take 2000, 2000 and 500, oldest first.
      if (queued_.size() <= kChangesPerRound) {
        changes.swap(queued_);
      } else {
        const auto end = queued_.begin() + static_cast<std::ptrdiff_t>(kChangesPerRound);
        changes.assign(std::make_move_iterator(queued_.begin()), std::make_move_iterator(end));
        queued_.erase(queued_.begin(), end);
      }
    }
    // front() is valid because the wait ends without a stop only when something is queued. The
    // flag stems from an earlier round whose marked change was dropped with no later one to carry
    // the mark.
    if (std::exchange(lossUnannounced_, false)) changes.front().afterLoss = true;
    attachRecords(changes);
    if (changes.empty()) continue;
    // An exception leaving the thread's function would end the process, so a failed delivery is
    // logged and the next round goes on.
    try {
      deliver_(std::move(changes));
    } catch (const std::exception& error) {
      log::error(std::string("handing on realtime changes: ") + error.what());
    }
  }
}

void ChangeRecords::attachRecords(std::vector<Change>& changes) {
  // The pointers refer to elements of `changes`, so that vector must not grow or be reordered
  // until the dropped ones have been sorted out below.
  std::unordered_map<std::string, std::vector<Change*>> byTable;
  for (auto& change : changes) {
    if (carriesRecord(change) && reads_.contains(change.table)) byTable[change.table].push_back(&change);
  }
  if (byTable.empty()) return;
  std::vector<const Change*> gone;
  for (auto& [table, waiting] : byTable) {
    try {
      readTable(reads_.at(table), waiting, gone);
    } catch (const std::exception& error) {
      // Announced without their rows: the clients read them.
      log::error("reading changed rows of " + table + ": " + error.what());
      // The next table read opens a fresh connection, so one failure does not spoil the remaining
      // tables.
      connection_.reset();
      for (Change* change : waiting) change->recordOmitted = true;
    }
  }
  if (gone.empty()) return;
  // The pointers were gathered table by table, so they need sorting by address before the binary
  // search.
  std::sort(gone.begin(), gone.end());
  std::vector<Change> kept;
  kept.reserve(changes.size() - gone.size());
  bool loss = false;
  // Moving an element out leaves its address as it was, so the lookup stays valid during the loop.
  // If A (marked afterLoss) and B are gone and C remains, C takes over the mark.
  for (auto& change : changes) {
    if (!std::binary_search(gone.begin(), gone.end(), &change)) {
      kept.push_back(std::move(change));
      if (std::exchange(loss, false)) kept.back().afterLoss = true;
    } else {
      loss = loss || change.afterLoss;
    }
  }
  // The loss is told with the next change that goes out.
  if (loss) lossUnannounced_ = true;
  changes = std::move(kept);
}

// Reads the rows as they are now, not as each change left them: an INSERT and an UPDATE of one id
// in the same round both get the latest state.
void ChangeRecords::readTable(const TableRead& read, const std::vector<Change*>& changes,
                              std::vector<const Change*>& gone) {
  if (!connection_ || !connection_->healthy()) connection_ = std::make_unique<db::Connection>(conninfo_);
  std::vector<std::string_view> ids;
  ids.reserve(changes.size());
  for (const Change* change : changes) ids.push_back(*change->id);
  const db::Statement statement{read.sql, {db::arrayLiteral(ids)}};
  const db::Result result = connection_->pipeline({&statement});

  const auto idColumn = static_cast<int>(read.columns.size());
  // The keys are views into `result`, which therefore has to outlive the map.
  std::unordered_map<std::string_view, int> rowOf;
  for (int row = 0; row < result.rows(); ++row) rowOf.emplace(result.value(row, idColumn), row);
  std::unordered_map<int, std::shared_ptr<const std::string>> records;  // each row's JSON, made once
  for (Change* change : changes) {
    auto found = rowOf.find(*change->id);
    if (found == rowOf.end()) {
      gone.push_back(change);
      continue;
    }
    const int row = found->second;
    // The row moved to another company since: who may see this change need
    // not see the row.
    if (result.isNull(row, idColumn + 1) || result.value(row, idColumn + 1) != *change->companyId) {
      change->recordOmitted = true;
      continue;
    }
    // A new entry starts as a null pointer, meaning the JSON is not made yet. Changes of the same
    // row then share one string.
    auto& record = records[row];
    if (!record) record = std::make_shared<const std::string>(rowJson(result, row, read.columns));
    if (record->size() > kRecordBytes) {
      change->recordOmitted = true;
    } else {
      change->record = record;
    }
  }
}

// The policy list must equal the one-element array exactly, so a table with a second policy, a
// restrictive one or none at all does not qualify. Row security must also be both enabled and
// forced.
std::vector<std::string> ChangeRecords::companyTables(db::Connection& owner, const db::Catalogue& catalogue) {
  // Declared tables get one policy, "company_rows", for every command;
  // tables that keep rules of their own are left out.
  auto result = owner.exec(
      "select c.relname from pg_class c join pg_namespace n on n.oid = c.relnamespace"
      " where n.nspname = 'public' and c.relkind = 'r' and c.relrowsecurity and c.relforcerowsecurity"
      "   and exists (select 1 from pg_trigger t join pg_proc f on f.oid = t.tgfoid"
      "                where t.tgrelid = c.oid and f.proname = 'notify_change' and not t.tgisinternal)"
      "   and (select array_agg(p.polname::text || ':' || p.polcmd::text || ':' || p.polpermissive::text)"
      "          from pg_policy p where p.polrelid = c.oid) = array['company_rows:*:true']"
      " order by 1");
  std::vector<std::string> tables;
  for (int i = 0; i < result.rows(); ++i) {
    const db::Table* table = catalogue.table(result.text(i, 0));
    if (table && table->column("id") && table->column("company_id")) tables.push_back(table->name);
  }
  return tables;
}

// A table with nothing left out has no entry, which the constructor reads as keeping its full
// column list.
ChangeRecords::Omitted ChangeRecords::omittedColumns(db::Connection& owner) {
  auto result = owner.exec("select table_name, column_name from public.change_feed_omitted_columns order by 1, 2");
  Omitted omitted;
  for (int i = 0; i < result.rows(); ++i) omitted[result.text(i, 0)].insert(result.text(i, 1));
  return omitted;
}

}  // namespace vts
