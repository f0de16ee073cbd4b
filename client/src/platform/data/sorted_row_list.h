#pragma once

#include <QtGlobal>
#include <algorithm>
#include <memory>
#include <optional>
#include <utility>

#include "platform/async/map_aside.h"
#include "platform/async/stream.h"
#include "platform/data/row_list.h"

namespace vt {

namespace detail {

// Keeps one listener's sorted copy of a live list. A new version of the
// source that differs from the last in a few rows is followed by moving just
// those rows; any other is sorted in full.
template <class T, class SourceLess, class Order>
class RowSorter {
 public:
  // More changed rows than this are sorted in full: each moved row is an
  // edit of the sorted list.
  static constexpr qsizetype followedChanges = 64;

  RowSorter(SourceLess sourceLess, Order order) : sourceLess_(std::move(sourceLess)), order_(std::move(order)) {}

  // Whether `rows` can be followed from the last version; the changes found
  // are kept for next().
  bool canFollow(const RowList<T>& rows) {
    plan(rows);
    return planned_->second.has_value();
  }

  RowList<T> next(const RowList<T>& rows) {
    if (!planned_ || !planned_->first.isSameVersion(rows)) plan(rows);
    std::optional<RowChanges<T>> changes = std::move(planned_->second);
    planned_.reset();
    source_ = rows;
    if (!changes || !follow(*changes)) sortAll();
    return sorted_;
  }

 private:
  void plan(const RowList<T>& rows) {
    std::optional<RowChanges<T>> changes;
    if (started_ && rows.sharesRowsWith(source_))
      changes = RowList<T>::changes(source_, rows, sourceLess_, 4 * followedChanges + 4 * RowList<T>::chunkRows);
    if (changes && static_cast<qsizetype>(changes->removed.size() + changes->added.size()) > followedChanges)
      changes.reset();
    planned_.emplace(rows, std::move(changes));
  }

  // False when a row that went is not where the order puts it.
  bool follow(const RowChanges<T>& changes) {
    RowList<T> sorted = sorted_;
    for (const T& gone : changes.removed) {
      const qsizetype at = sorted.lowerBound(gone, order_);
      if (at >= sorted.size() || order_(gone, sorted[at]) || order_(sorted[at], gone)) return false;
      sorted.removeAt(at);
    }
    for (const T& come : changes.added) sorted.insert(sorted.lowerBound(come, order_), come);
    sorted_ = std::move(sorted);
    return true;
  }

  void sortAll() {
    QList<T> rows = source_.toList();
    std::sort(rows.begin(), rows.end(), order_);
    sorted_ = RowList<T>(std::move(rows));
    started_ = true;
  }

  SourceLess sourceLess_;
  Order order_;
  bool started_ = false;
  RowList<T> source_;
  RowList<T> sorted_;
  std::optional<std::pair<RowList<T>, std::optional<RowChanges<T>>>> planned_;
};

}  // namespace detail

// A live list kept in `order` (a strict order of the rows, no two equal)
// from `source`. A version of the source made by editing the one before
// (sharing rows with it) must be ordered by `sourceLess`, as the hosted
// repository's live rows are by id: when it changes a few rows, only those
// rows move and the rest stay shared with the sorted version before. Any
// other version is sorted in full, on a worker thread from `asideFrom` rows.
template <class T, class SourceLess, class Order>
Stream<RowList<T>> sortedRowList(Stream<RowList<T>> source, SourceLess sourceLess, Order order,
                                 qsizetype asideFrom) {
  return Stream<RowList<T>>(
      [source, sourceLess, order, asideFrom](StreamHandlers<RowList<T>> handlers) {
        // Transforms run one at a time, and the next is chosen only after
        // the last one ended, so the sorter is never used from two threads
        // at once.
        auto sorter = std::make_shared<detail::RowSorter<T, SourceLess, Order>>(sourceLess, order);
        return mapAside(
                   source, [sorter](const RowList<T>& rows) { return sorter->next(rows); },
                   [sorter, asideFrom](const RowList<T>& rows) {
                     return rows.size() >= asideFrom && !sorter->canFollow(rows);
                   })
            .listen(std::move(handlers.onData), std::move(handlers.onError), std::move(handlers.onDone));
      },
      source.isBroadcast());
}

}  // namespace vt
