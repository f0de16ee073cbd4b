#pragma once

#include <condition_variable>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "db/catalogue.h"
#include "db/connection.h"
#include "realtime/change.h"

namespace vts {

// Reads the rows that INSERTs and UPDATEs of company tables left, after
// their commit, and hands every change on with its row in the order the
// changes came. The reads run on a thread and a database connection of
// their own, one statement per table for the changes that queued up
// meanwhile, so that neither the feed's connection nor the threads that
// deliver changes wait for them.
class ChangeRecords {
 public:
  // A row whose JSON is larger is not sent along: the client reads it.
  static constexpr std::size_t kRecordBytes = 256 * 1024;

  using Deliver = std::function<void(std::vector<Change>)>;
  // By table, the columns a record leaves out.
  using Omitted = std::unordered_map<std::string, std::unordered_set<std::string>>;

  // `tables`: the company tables whose rows are sent along (see
  // companyTables); `omitted`: their columns left out (see omittedColumns).
  ChangeRecords(std::string conninfo, std::shared_ptr<const db::Catalogue> catalogue,
                const std::vector<std::string>& tables, Deliver deliver, const Omitted& omitted = {});
  ~ChangeRecords();
  ChangeRecords(const ChangeRecords&) = delete;
  ChangeRecords& operator=(const ChangeRecords&) = delete;

  // Any thread: changes in the order they happened.
  void add(std::vector<Change> changes);
  // Changes were lost here: the next one added is marked afterLoss.
  void lost();
  void stop();

  // The tables of `catalogue` declared as company tables whose one row rule
  // is the company rule, so that whoever may see a change of a row's company
  // may read the row. Asked as the schema's owner.
  static std::vector<std::string> companyTables(db::Connection& owner, const db::Catalogue& catalogue);
  // The columns the schema declares to be left out of changes' records
  // (a bulk that lists read by id instead). Asked as the schema's owner.
  static Omitted omittedColumns(db::Connection& owner);

 private:
  // The read of one table's rows, built once.
  struct TableRead {
    std::string sql;  // the columns, then the id and company id as text
    std::vector<const db::Column*> columns;
  };

  void run();
  // Gives each INSERT and UPDATE of a company table its row; drops those
  // whose row is gone (its DELETE follows).
  void attachRecords(std::vector<Change>& changes);
  // Those whose row is gone go to `gone`.
  void readTable(const TableRead& read, const std::vector<Change*>& changes, std::vector<const Change*>& gone);

  std::string conninfo_;
  std::shared_ptr<const db::Catalogue> catalogue_;
  std::unordered_map<std::string, TableRead> reads_;
  Deliver deliver_;
  std::unique_ptr<db::Connection> connection_;  // the reading thread's

  std::mutex mutex_;
  std::condition_variable wake_;
  std::vector<Change> queued_;
  bool lost_ = false;
  bool stopping_ = false;
  bool lossUnannounced_ = false;  // the reading thread's: the change marked afterLoss was dropped
  std::thread thread_;
};

}  // namespace vts
