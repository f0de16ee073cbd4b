#pragma once

#include <QList>
#include <algorithm>
#include <cstddef>
#include <iterator>
#include <memory>
#include <optional>
#include <stdexcept>
#include <utility>
#include <vector>

namespace vt {

// How one version of a list became the next: the rows that went (a replaced
// row's old value among them) and the rows that came (its new value).
template <class T>
struct RowChanges {
  std::vector<T> removed;
  std::vector<T> added;
};

// An immutable list of rows that shares its storage with the lists it was
// edited from. The rows lie in chunks of a few dozen; an edit copies the
// one chunk it touches and the table of chunks, never the other rows, so a
// list of a million rows changes in about the time a list of a thousand does,
// while every copy handed out before keeps its own rows.
template <class T>
class RowList {
  // A run of rows in a shared backing list. A full list starts as runs over
  // one list; an edited run gets a list of its own.
  struct Chunk {
    std::shared_ptr<const QList<T>> rows;
    qsizetype from = 0;
    qsizetype count = 0;
    const T& operator[](qsizetype i) const { return (*rows)[from + i]; }
  };
  struct Table {
    std::vector<Chunk> chunks;
    // ends[c]: the number of rows in chunks 0..c.
    std::vector<qsizetype> ends;
    qsizetype start(std::size_t c) const { return c == 0 ? 0 : ends[c - 1]; }
    qsizetype size() const { return ends.empty() ? 0 : ends.back(); }
    // The chunk of row `i`; chunks.size() for i == size().
    std::size_t chunkOf(qsizetype i) const {
      return static_cast<std::size_t>(std::upper_bound(ends.begin(), ends.end(), i) - ends.begin());
    }
    void recount(std::size_t from) {
      ends.resize(chunks.size());
      for (std::size_t c = from; c < chunks.size(); ++c) ends[c] = start(c) + chunks[c].count;
    }
  };

 public:
  // Chunks are cut to this many rows and split when an edit doubles one.
  // Small, because an edit copies its chunk's rows and in a long list those
  // rows are cold: each copy touches its strings' counts all over the heap.
  static constexpr qsizetype chunkRows = 64;

  class const_iterator {
   public:
    using iterator_category = std::random_access_iterator_tag;
    using iterator_concept = std::random_access_iterator_tag;
    using value_type = T;
    using difference_type = std::ptrdiff_t;
    using pointer = const T*;
    using reference = const T&;

    const_iterator() = default;

    reference operator*() const { return table_->chunks[chunk_][index_ - table_->start(chunk_)]; }
    pointer operator->() const { return &**this; }
    reference operator[](difference_type n) const { return *(*this + n); }

    const_iterator& operator++() {
      if (++index_ == table_->ends[chunk_]) ++chunk_;
      return *this;
    }
    const_iterator operator++(int) {
      const_iterator before = *this;
      ++*this;
      return before;
    }
    const_iterator& operator--() {
      if (chunk_ == table_->chunks.size() || index_ == table_->start(chunk_)) --chunk_;
      --index_;
      return *this;
    }
    const_iterator operator--(int) {
      const_iterator before = *this;
      --*this;
      return before;
    }
    const_iterator& operator+=(difference_type n) {
      index_ += n;
      chunk_ = table_->chunkOf(index_);
      return *this;
    }
    const_iterator& operator-=(difference_type n) { return *this += -n; }
    friend const_iterator operator+(const_iterator it, difference_type n) { return it += n; }
    friend const_iterator operator+(difference_type n, const_iterator it) { return it += n; }
    friend const_iterator operator-(const_iterator it, difference_type n) { return it -= n; }
    friend difference_type operator-(const const_iterator& a, const const_iterator& b) { return a.index_ - b.index_; }
    friend bool operator==(const const_iterator& a, const const_iterator& b) { return a.index_ == b.index_; }
    friend auto operator<=>(const const_iterator& a, const const_iterator& b) { return a.index_ <=> b.index_; }

   private:
    friend class RowList;
    const_iterator(const Table* table, qsizetype index) : table_(table), index_(index), chunk_(table->chunkOf(index)) {}
    const Table* table_ = nullptr;
    qsizetype index_ = 0;
    std::size_t chunk_ = 0;
  };
  using iterator = const_iterator;
  using value_type = T;
  using size_type = qsizetype;

  RowList() : table_(emptyTable()) {}
  // Takes the rows over without copying them.
  explicit RowList(QList<T> rows) : RowList() {
    if (rows.isEmpty()) return;
    auto shared = std::make_shared<const QList<T>>(std::move(rows));
    auto table = std::make_shared<Table>();
    for (qsizetype from = 0; from < shared->size(); from += chunkRows)
      table->chunks.push_back({shared, from, std::min(chunkRows, shared->size() - from)});
    table->recount(0);
    table_ = std::move(table);
  }

  qsizetype size() const { return table_->size(); }
  bool isEmpty() const { return size() == 0; }

  const_iterator begin() const { return {table_.get(), 0}; }
  const_iterator end() const { return {table_.get(), size()}; }

  const T& operator[](qsizetype i) const {
    const std::size_t c = table_->chunkOf(i);
    return table_->chunks[c][i - table_->start(c)];
  }
  const T& at(qsizetype i) const {
    if (i < 0 || i >= size()) throw std::out_of_range("row out of range");
    return (*this)[i];
  }

  // The first position whose row is not `less` than `key`, in a list ordered
  // by `less`.
  template <class Key, class Less>
  qsizetype lowerBound(const Key& key, Less less) const {
    return std::lower_bound(begin(), end(), key, less) - begin();
  }

  // The rows as one list: the backing list itself while no edit has been
  // made, a copy otherwise.
  QList<T> toList() const {
    const auto& chunks = table_->chunks;
    if (!chunks.empty() && chunks.front().from == 0 && chunks.front().rows->size() == size() &&
        std::all_of(chunks.begin(), chunks.end(), [&](const Chunk& c) { return c.rows == chunks.front().rows; }))
      return *chunks.front().rows;
    QList<T> rows;
    rows.reserve(size());
    for (const T& row : *this) rows.append(row);
    return rows;
  }

  void insert(qsizetype i, T row) {
    if (i < 0 || i > size()) throw std::out_of_range("row out of range");
    edit(i, [&](QList<T>& rows, qsizetype at) { rows.insert(at, std::move(row)); });
  }
  void replace(qsizetype i, T row) {
    if (i < 0 || i >= size()) throw std::out_of_range("row out of range");
    edit(i, [&](QList<T>& rows, qsizetype at) { rows[at] = std::move(row); });
  }
  void removeAt(qsizetype i) {
    if (i < 0 || i >= size()) throw std::out_of_range("row out of range");
    edit(i, [](QList<T>& rows, qsizetype at) { rows.removeAt(at); });
  }

  // Whether the two are one version, not merely equal rows.
  bool isSameVersion(const RowList& other) const { return table_ == other.table_; }

  // Whether a run of rows of this list is stored in one with `other`: the
  // two come one from the other by edits.
  bool sharesRowsWith(const RowList& other) const {
    std::vector<const void*> mine;
    mine.reserve(table_->chunks.size());
    for (const Chunk& chunk : table_->chunks) mine.push_back(chunk.rows.get());
    std::sort(mine.begin(), mine.end());
    return std::any_of(other.table_->chunks.begin(), other.table_->chunks.end(), [&](const Chunk& chunk) {
      return std::binary_search(mine.begin(), mine.end(), static_cast<const void*>(chunk.rows.get()));
    });
  }

  // The rows that differ between two versions of a list ordered by `less`
  // (of unique keys): runs of rows the versions share are passed over
  // without being looked at, so a few edits of a long list cost about what
  // they cost in a short one. None when more than `limit` rows would have to
  // be compared.
  template <class Less>
  static std::optional<RowChanges<T>> changes(const RowList& before, const RowList& after, Less less,
                                              qsizetype limit) {
    RowChanges<T> found;
    qsizetype compared = 0;
    bool within = true;
    walk(*before.table_, *after.table_, [&](const T* old, const T* now) {
      if (++compared > limit) return within = false;
      // One key in both: the same row unless its value changed.
      if (old && now && (old == now || *old == *now)) return true;
      if (old) found.removed.push_back(*old);
      if (now) found.added.push_back(*now);
      return true;
    }, less);
    if (!within) return std::nullopt;
    return found;
  }

  // Runs the two lists share are equal without comparing their rows.
  friend bool operator==(const RowList& a, const RowList& b) {
    if (a.table_ == b.table_) return true;
    if (a.size() != b.size()) return false;
    const Table& x = *a.table_;
    const Table& y = *b.table_;
    std::size_t cx = 0;
    std::size_t cy = 0;
    for (qsizetype i = 0; i < a.size();) {
      while (i >= x.ends[cx]) ++cx;
      while (i >= y.ends[cy]) ++cy;
      if (i == x.start(cx) && i == y.start(cy) && sameChunk(x.chunks[cx], y.chunks[cy])) {
        i += x.chunks[cx].count;
        continue;
      }
      const T& row = x.chunks[cx][i - x.start(cx)];
      const T& other = y.chunks[cy][i - y.start(cy)];
      if (&row != &other && !(row == other)) return false;
      ++i;
    }
    return true;
  }

 private:
  static const std::shared_ptr<const Table>& emptyTable() {
    static const std::shared_ptr<const Table> empty = std::make_shared<const Table>();
    return empty;
  }

  static bool sameChunk(const Chunk& a, const Chunk& b) {
    return a.rows == b.rows && a.from == b.from && a.count == b.count;
  }

  // Merges two tables ordered by `less`: `visit(old, now)` gets each pair of
  // rows of one key, or one of them null where the key is in one table only,
  // and stops the walk by answering false. A run of rows the tables share
  // (one chunk, reached at its start in both) is passed over.
  template <class Visit, class Less>
  static void walk(const Table& before, const Table& after, Visit visit, Less less) {
    qsizetype i = 0;
    qsizetype j = 0;
    std::size_t cb = 0;
    std::size_t ca = 0;
    while (i < before.size() || j < after.size()) {
      while (i < before.size() && i >= before.ends[cb]) ++cb;
      while (j < after.size() && j >= after.ends[ca]) ++ca;
      const T* old = i < before.size() ? &before.chunks[cb][i - before.start(cb)] : nullptr;
      const T* now = j < after.size() ? &after.chunks[ca][j - after.start(ca)] : nullptr;
      if (old && now && i == before.start(cb) && j == after.start(ca) && sameChunk(before.chunks[cb], after.chunks[ca])) {
        i += before.chunks[cb].count;
        j += after.chunks[ca].count;
        continue;
      }
      if (old && now) {
        if (less(*old, *now)) now = nullptr;
        else if (less(*now, *old)) old = nullptr;
      }
      if (!visit(old, now)) return;
      if (old) ++i;
      if (now) ++j;
    }
  }

  // Copies the chunk of row `i` (the last one for the end) and the chunk
  // table, hands `change` that chunk's rows and the row's place among them, then splits a chunk grown
  // to twice the size and drops an emptied one.
  template <class Change>
  void edit(qsizetype i, Change change) {
    auto table = std::make_shared<Table>(*table_);
    if (table->chunks.empty()) {
      table->chunks.push_back({std::make_shared<const QList<T>>(), 0, 0});
      table->ends.push_back(0);
    }
    const std::size_t c = std::min(table->chunkOf(i), table->chunks.size() - 1);
    const Chunk& old = table->chunks[c];
    QList<T> rows;
    rows.reserve(old.count + 1);
    for (qsizetype r = 0; r < old.count; ++r) rows.append(old[r]);
    change(rows, i - table->start(c));
    if (rows.isEmpty()) {
      table->chunks.erase(table->chunks.begin() + static_cast<std::ptrdiff_t>(c));
    } else if (rows.size() >= 2 * chunkRows) {
      auto shared = std::make_shared<const QList<T>>(std::move(rows));
      const qsizetype half = shared->size() / 2;
      table->chunks[c] = {shared, 0, half};
      table->chunks.insert(table->chunks.begin() + static_cast<std::ptrdiff_t>(c) + 1,
                           {shared, half, shared->size() - half});
    } else {
      const qsizetype count = rows.size();
      table->chunks[c] = {std::make_shared<const QList<T>>(std::move(rows)), 0, count};
    }
    table->recount(c);
    table_ = std::move(table);
  }

  std::shared_ptr<const Table> table_;
};

}  // namespace vt
