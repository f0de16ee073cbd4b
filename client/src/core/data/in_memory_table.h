#pragma once

#include <QList>
#include <algorithm>
#include <memory>

#include "core/async/stream.h"
#include "core/async/subscription.h"

namespace vt {

// The rows of one table of the local backend, kept in memory in insertion
// order. Every change emits a snapshot of all rows; snapshots reach listeners
// later, in the order of the changes. Snapshots are copies: changing the table
// never changes a snapshot already given out. UI thread only.
template <class T>
class InMemoryTable {
 public:
  explicit InMemoryTable(const QList<T>& initialRows = {}) : core_(std::make_shared<Core>()) {
    core_->rows = initialRows;
  }
  ~InMemoryTable() { dispose(); }
  InMemoryTable(const InMemoryTable&) = delete;
  InMemoryTable& operator=(const InMemoryTable&) = delete;

  // The current snapshot.
  QList<T> rows() const { return core_->rows; }

  // Each listener first gets the snapshot of the moment it starts listening,
  // then every later snapshot, until the table is disposed.
  Stream<QList<T>> watch() const {
    std::weak_ptr<Core> weak = core_;
    return Stream<QList<T>>(
        [weak](StreamHandlers<QList<T>> handlers) {
          StreamController<QList<T>> own;
          auto upstream = std::make_shared<Subscription>();
          if (auto core = weak.lock()) {
            own.add(core->rows);
            if (core->changes.isClosed())
              own.close();
            else
              *upstream = core->changes.stream().listen([own](const QList<T>& snapshot) { own.add(snapshot); }, {},
                                                        [own] { own.close(); });
          } else {
            own.close();
          }
          auto downstream = std::make_shared<Subscription>(
              own.stream().listen(std::move(handlers.onData), std::move(handlers.onError), std::move(handlers.onDone)));
          return Subscription([upstream, downstream] {
            downstream->cancel();
            upstream->cancel();
          });
        },
        false);
  }

  // Replaces the first row that passes `test` in place, or appends `item`.
  template <class Test>
  void upsert(Test test, const T& item) {
    auto& rows = core_->rows;
    auto found = std::find_if(rows.begin(), rows.end(), test);
    if (found == rows.end())
      rows.append(item);
    else
      *found = item;
    publish();
  }

  // Removes every row that passes `test`; emits also when none did.
  template <class Test>
  void remove(Test test) {
    core_->rows.removeIf(test);
    publish();
  }

  // Ends every watch stream.
  void dispose() { core_->changes.close(); }

 private:
  struct Core {
    QList<T> rows;
    StreamController<QList<T>> changes{{.broadcast = true}};
  };

  void publish() { core_->changes.add(core_->rows); }

  std::shared_ptr<Core> core_;
};

}  // namespace vt
