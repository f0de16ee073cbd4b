#pragma once

#include <QHash>
#include <QList>
#include <algorithm>

#include "platform/async/latest_value.h"

namespace vt {

// The rows of one table of the local backend, kept in memory in insertion
// order. Every change emits a snapshot of all rows; snapshots reach listeners
// later, in the order of the changes. Snapshots are copies: changing the table
// never changes a snapshot already given out. UI thread only.
template <class T>
class InMemoryTable {
 public:
  explicit InMemoryTable(const QList<T>& initialRows = {}) { snapshots_.set(initialRows); }
  ~InMemoryTable() { dispose(); }
  InMemoryTable(const InMemoryTable&) = delete;
  InMemoryTable& operator=(const InMemoryTable&) = delete;

  // The current snapshot.
  QList<T> rows() const { return *snapshots_.latest(); }

  // Each listener first gets the snapshot of the moment it starts listening,
  // then every later snapshot, until the table is disposed.
  Stream<QList<T>> watch() const { return snapshots_.stream(); }

  // Replaces the first row that passes `test` in place, or appends `item`.
  template <class Test>
  void upsert(Test test, const T& item) {
    QList<T> rows = this->rows();
    auto found = std::find_if(rows.begin(), rows.end(), test);
    if (found == rows.end())
      rows.append(item);
    else
      *found = item;
    snapshots_.set(std::move(rows));
  }

  // Upserts every item by its `key` with one snapshot: a row whose key an
  // item has is replaced in place, the other items are appended in order.
  template <class Key>
  void upsertAll(const QList<T>& items, Key key) {
    QList<T> rows = this->rows();
    QHash<decltype(key(items.value(0))), qsizetype> at;
    at.reserve(rows.size());
    for (qsizetype i = 0; i < rows.size(); ++i) at.insert(key(rows.at(i)), i);
    for (const T& item : items) {
      const auto found = at.constFind(key(item));
      if (found != at.constEnd()) {
        rows[*found] = item;
      } else {
        at.insert(key(item), rows.size());
        rows.append(item);
      }
    }
    snapshots_.set(std::move(rows));
  }

  // Removes every row that passes `test`; emits also when none did.
  template <class Test>
  void remove(Test test) {
    QList<T> rows = this->rows();
    rows.removeIf(test);
    snapshots_.set(std::move(rows));
  }

  // Ends every watch stream.
  void dispose() { snapshots_.close(); }

 private:
  LatestValue<QList<T>> snapshots_;
};

}  // namespace vt
