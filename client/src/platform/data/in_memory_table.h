#pragma once

#include <QHash>
#include <QList>
#include <algorithm>
#include <vector>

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
  // The items are indexed, not the rows, so that a list written a block at a
  // time costs each block a scan of the rows, not a new index of them.
  template <class Key>
  void upsertAll(const QList<T>& items, Key key) {
    QHash<decltype(key(items.value(0))), qsizetype> last;
    last.reserve(items.size());
    for (qsizetype i = 0; i < items.size(); ++i) last.insert(key(items.at(i)), i);
    std::vector<bool> placed(static_cast<std::size_t>(items.size()), false);
    QList<T> rows = this->rows();
    rows.reserve(rows.size() + items.size());
    for (T& row : rows) {
      const auto found = last.constFind(key(row));
      if (found == last.constEnd()) continue;
      row = items.at(*found);
      placed[static_cast<std::size_t>(*found)] = true;
    }
    for (const T& item : items) {
      const qsizetype at = last.value(key(item));
      if (placed[static_cast<std::size_t>(at)]) continue;
      placed[static_cast<std::size_t>(at)] = true;
      rows.append(items.at(at));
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
