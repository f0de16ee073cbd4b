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
// edited from. The rows lie in chunks, each a run of rows of a shared backing
// list, and the chunks in blocks. An edit cuts the chunk it touches around
// the changed row, whose new value gets a list of its own, copies no other
// rows than a few short runs beside it, and copies that chunk's block and the
// short table of blocks. So a list of a hundred thousand rows changes in
// about the time a list of a thousand does, however cold its rows are in
// memory and however many edits it has been through, while every copy handed
// out before keeps its own rows.
template <class T>
class RowList {
  // A run of rows in a shared backing list; never empty.
  struct Chunk {
    std::shared_ptr<const QList<T>> rows;
    qsizetype from = 0;
    qsizetype count = 0;
    const T& operator[](qsizetype i) const { return (*rows)[from + i]; }
  };
  // A run of chunks, shared between versions as a whole; never empty.
  struct Block {
    std::vector<Chunk> chunks;
    // ends[c]: the number of rows in chunks 0..c.
    std::vector<qsizetype> ends;
    qsizetype start(std::size_t c) const { return c == 0 ? 0 : ends[c - 1]; }
    qsizetype size() const { return ends.empty() ? 0 : ends.back(); }
    // The chunk of row `i`; chunks.size() for i == size().
    std::size_t chunkOf(qsizetype i) const {
      return static_cast<std::size_t>(std::upper_bound(ends.begin(), ends.end(), i) - ends.begin());
    }
    void recount() {
      ends.resize(chunks.size());
      for (std::size_t c = 0; c < chunks.size(); ++c) ends[c] = start(c) + chunks[c].count;
    }
  };
  struct Table {
    std::vector<std::shared_ptr<const Block>> blocks;
    // ends[b]: the number of rows in blocks 0..b.
    std::vector<qsizetype> ends;
    qsizetype start(std::size_t b) const { return b == 0 ? 0 : ends[b - 1]; }
    qsizetype size() const { return ends.empty() ? 0 : ends.back(); }
    // The block of row `i`; blocks.size() for i == size().
    std::size_t blockOf(qsizetype i) const {
      return static_cast<std::size_t>(std::upper_bound(ends.begin(), ends.end(), i) - ends.begin());
    }
    void recount(std::size_t from) {
      ends.resize(blocks.size());
      for (std::size_t b = from; b < blocks.size(); ++b) ends[b] = start(b) + blocks[b]->size();
    }
  };

  // A row's place in a table: its block and its chunk there.
  class Place {
   public:
    Place() = default;
    Place(const Table* table, qsizetype index) : table_(table) { seek(index); }

    qsizetype index() const { return index_; }
    bool atEnd() const { return block_ == table_->blocks.size(); }
    const Block& block() const { return *table_->blocks[block_]; }
    const Chunk& chunk() const { return block().chunks[chunk_]; }
    // The row's place in its chunk.
    qsizetype inChunk() const { return index_ - table_->start(block_) - block().start(chunk_); }
    const T& row() const { return chunk()[inChunk()]; }
    // The rows from here to the end of the chunk.
    qsizetype chunkLeft() const { return chunk().count - inChunk(); }
    // Whether both stand on one stored row: one backing list, one place in it.
    bool sameRow(const Place& other) const {
      return chunk().rows == other.chunk().rows && chunk().from + inChunk() == other.chunk().from + other.inChunk();
    }
    // Whether both stand at the start of one block.
    bool sameBlock(const Place& other) const {
      return index_ == table_->start(block_) && other.index_ == other.table_->start(other.block_) &&
             table_->blocks[block_] == other.table_->blocks[other.block_];
    }

    void seek(qsizetype index) {
      index_ = index;
      block_ = table_->blockOf(index);
      chunk_ = atEnd() ? 0 : block().chunkOf(index - table_->start(block_));
    }
    // On by `n` rows, at most to the end of the chunk.
    void advance(qsizetype n) {
      const bool leaves = n == chunkLeft();
      index_ += n;
      if (leaves && ++chunk_ == block().chunks.size()) {
        ++block_;
        chunk_ = 0;
      }
    }
    void skipBlock() {
      index_ = table_->ends[block_++];
      chunk_ = 0;
    }
    void back() {
      if (atEnd() || inChunk() == 0) {
        if (atEnd() || chunk_ == 0) {
          --block_;
          chunk_ = block().chunks.size() - 1;
        } else {
          --chunk_;
        }
      }
      --index_;
    }

   private:
    const Table* table_ = nullptr;
    qsizetype index_ = 0;
    std::size_t block_ = 0;
    std::size_t chunk_ = 0;
  };

 public:
  // A list read in full is cut into chunks of this many rows.
  static constexpr qsizetype chunkRows = 64;
  // Neighbouring runs of one block shorter than this are copied together
  // into one chunk, so that no two neighbouring chunks of a block are both
  // short, and an edit copies fewer than 5 * shortRun rows (as a rule none
  // but the new one).
  static constexpr qsizetype shortRun = 16;
  // Blocks hold this many chunks and are split when an edit doubles one.
  static constexpr std::size_t blockChunks = 32;

  class const_iterator {
   public:
    using iterator_category = std::random_access_iterator_tag;
    using iterator_concept = std::random_access_iterator_tag;
    using value_type = T;
    using difference_type = std::ptrdiff_t;
    using pointer = const T*;
    using reference = const T&;

    const_iterator() = default;

    reference operator*() const { return place_.row(); }
    pointer operator->() const { return &**this; }
    reference operator[](difference_type n) const { return *(*this + n); }

    const_iterator& operator++() {
      place_.advance(1);
      return *this;
    }
    const_iterator operator++(int) {
      const_iterator before = *this;
      ++*this;
      return before;
    }
    const_iterator& operator--() {
      place_.back();
      return *this;
    }
    const_iterator operator--(int) {
      const_iterator before = *this;
      --*this;
      return before;
    }
    const_iterator& operator+=(difference_type n) {
      place_.seek(place_.index() + n);
      return *this;
    }
    const_iterator& operator-=(difference_type n) { return *this += -n; }
    friend const_iterator operator+(const_iterator it, difference_type n) { return it += n; }
    friend const_iterator operator+(difference_type n, const_iterator it) { return it += n; }
    friend const_iterator operator-(const_iterator it, difference_type n) { return it -= n; }
    friend difference_type operator-(const const_iterator& a, const const_iterator& b) {
      return a.place_.index() - b.place_.index();
    }
    friend bool operator==(const const_iterator& a, const const_iterator& b) {
      return a.place_.index() == b.place_.index();
    }
    friend auto operator<=>(const const_iterator& a, const const_iterator& b) {
      return a.place_.index() <=> b.place_.index();
    }

   private:
    friend class RowList;
    const_iterator(const Table* table, qsizetype index) : place_(table, index) {}
    Place place_;
  };
  using iterator = const_iterator;
  using value_type = T;
  using size_type = qsizetype;

  RowList() : table_(emptyTable()) {}
  // Takes the rows over without copying them.
  explicit RowList(QList<T> rows) : RowList() {
    if (rows.isEmpty()) return;
    auto shared = std::make_shared<const QList<T>>(std::move(rows));
    std::vector<Chunk> chunks;
    for (qsizetype from = 0; from < shared->size(); from += chunkRows)
      chunks.push_back({shared, from, std::min(chunkRows, shared->size() - from)});
    auto table = std::make_shared<Table>();
    for (std::size_t c = 0; c < chunks.size(); c += blockChunks)
      table->blocks.push_back(blockOf(chunks.begin() + static_cast<std::ptrdiff_t>(c),
                                      chunks.begin() + static_cast<std::ptrdiff_t>(std::min(chunks.size(), c + blockChunks))));
    table->recount(0);
    table_ = std::move(table);
  }

  qsizetype size() const { return table_->size(); }
  bool isEmpty() const { return size() == 0; }

  const_iterator begin() const { return {table_.get(), 0}; }
  const_iterator end() const { return {table_.get(), size()}; }

  const T& operator[](qsizetype i) const { return Place(table_.get(), i).row(); }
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
    if (isEmpty()) return {};
    const std::shared_ptr<const QList<T>>& backing = table_->blocks.front()->chunks.front().rows;
    bool whole = backing->size() == size();
    qsizetype next = 0;
    for (const auto& block : table_->blocks) {
      for (const Chunk& chunk : block->chunks) {
        whole = whole && chunk.rows == backing && chunk.from == next;
        next += chunk.count;
      }
    }
    if (whole) return *backing;
    QList<T> rows;
    rows.reserve(size());
    for (const T& row : *this) rows.append(row);
    return rows;
  }

  void insert(qsizetype i, T row) {
    if (i < 0 || i > size()) throw std::out_of_range("row out of range");
    edit(i, 0, std::move(row));
  }
  void replace(qsizetype i, T row) {
    if (i < 0 || i >= size()) throw std::out_of_range("row out of range");
    edit(i, 1, std::move(row));
  }
  void removeAt(qsizetype i) {
    if (i < 0 || i >= size()) throw std::out_of_range("row out of range");
    edit(i, 1, std::nullopt);
  }

  // Whether the two are one version, not merely equal rows.
  bool isSameVersion(const RowList& other) const { return table_ == other.table_; }

  // Whether a run of rows of this list is stored in one with `other`: the
  // two come one from the other by edits.
  bool sharesRowsWith(const RowList& other) const {
    const auto sortedSet = [](std::vector<const void*> set) {
      std::sort(set.begin(), set.end());
      return set;
    };
    const auto anyIn = [](const std::vector<const void*>& set, const std::vector<const void*>& of) {
      return std::any_of(of.begin(), of.end(), [&](const void* p) { return std::binary_search(set.begin(), set.end(), p); });
    };
    // Versions a few edits apart share most blocks.
    if (anyIn(sortedSet(blockSet()), other.blockSet())) return true;
    return anyIn(sortedSet(listSet()), other.listSet());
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
    Place x(a.table_.get(), 0);
    Place y(b.table_.get(), 0);
    while (!x.atEnd()) {
      if (x.sameBlock(y)) {
        x.skipBlock();
        y.skipBlock();
      } else if (x.sameRow(y)) {
        const qsizetype shared = std::min(x.chunkLeft(), y.chunkLeft());
        x.advance(shared);
        y.advance(shared);
      } else {
        if (!(x.row() == y.row())) return false;
        x.advance(1);
        y.advance(1);
      }
    }
    return true;
  }

 private:
  static const std::shared_ptr<const Table>& emptyTable() {
    static const std::shared_ptr<const Table> empty = std::make_shared<const Table>();
    return empty;
  }

  template <class It>
  static std::shared_ptr<const Block> blockOf(It first, It last) {
    auto block = std::make_shared<Block>();
    block->chunks.assign(first, last);
    block->recount();
    return block;
  }

  std::vector<const void*> blockSet() const {
    std::vector<const void*> set;
    set.reserve(table_->blocks.size());
    for (const auto& block : table_->blocks) set.push_back(block.get());
    return set;
  }
  // Each backing list once; neighbouring chunks mostly lie in one.
  std::vector<const void*> listSet() const {
    std::vector<const void*> set;
    for (const auto& block : table_->blocks)
      for (const Chunk& chunk : block->chunks)
        if (set.empty() || set.back() != chunk.rows.get()) set.push_back(chunk.rows.get());
    return set;
  }

  // Merges two tables ordered by `less`: `visit(old, now)` gets each pair of
  // rows of one key, or one of them null where the key is in one table only,
  // and stops the walk by answering false. Blocks both share, and runs of
  // stored rows both reach at one place, are passed over unread.
  template <class Visit, class Less>
  static void walk(const Table& before, const Table& after, Visit visit, Less less) {
    Place was(&before, 0);
    Place is(&after, 0);
    while (!was.atEnd() || !is.atEnd()) {
      if (!was.atEnd() && !is.atEnd()) {
        if (was.sameBlock(is)) {
          was.skipBlock();
          is.skipBlock();
          continue;
        }
        if (was.sameRow(is)) {
          const qsizetype shared = std::min(was.chunkLeft(), is.chunkLeft());
          was.advance(shared);
          is.advance(shared);
          continue;
        }
      }
      const T* old = was.atEnd() ? nullptr : &was.row();
      const T* now = is.atEnd() ? nullptr : &is.row();
      if (old && now) {
        if (less(*old, *now)) now = nullptr;
        else if (less(*now, *old)) old = nullptr;
      }
      if (!visit(old, now)) return;
      if (old) was.advance(1);
      if (now) is.advance(1);
    }
  }

  static Chunk single(T row) {
    QList<T> rows;
    rows.append(std::move(row));
    return {std::make_shared<const QList<T>>(std::move(rows)), 0, 1};
  }

  // Drops `dropped` rows at `i` and puts `added` there. The chunk of row `i`
  // (the last one for the end) is cut into the run before and the run after,
  // which keep their storage, and the new row in a list of its own; then each
  // stretch of neighbouring short runs among these and the chunks beside
  // them in the block is copied into one chunk. Besides those, only the
  // block (split in two when it has doubled) and the table of blocks are
  // copied.
  void edit(qsizetype i, qsizetype dropped, std::optional<T> added) {
    const Table& was = *table_;
    const std::size_t b = was.blocks.empty() ? 0 : std::min(was.blockOf(i), was.blocks.size() - 1);
    std::vector<Chunk> pieces;
    std::vector<Chunk> chunks;
    if (was.blocks.empty()) {
      if (added) pieces.push_back(single(std::move(*added)));
    } else {
      const Block& block = *was.blocks[b];
      const qsizetype inBlock = i - was.start(b);
      const std::size_t c = std::min(block.chunkOf(inBlock), block.chunks.size() - 1);
      // Chunks first..last-1 of the block give way to `pieces`, in order.
      const std::size_t first = c > 0 ? c - 1 : c;
      const std::size_t last = std::min(c + 2, block.chunks.size());
      if (first < c) pieces.push_back(block.chunks[first]);
      const Chunk& old = block.chunks[c];
      const qsizetype at = inBlock - block.start(c);
      pieces.push_back({old.rows, old.from, at});
      if (added) pieces.push_back(single(std::move(*added)));
      pieces.push_back({old.rows, old.from + at + dropped, old.count - at - dropped});
      if (c + 1 < last) pieces.push_back(block.chunks[c + 1]);
      chunks.reserve(block.chunks.size() + 2);
      chunks.insert(chunks.end(), block.chunks.begin(), block.chunks.begin() + static_cast<std::ptrdiff_t>(first));
      joinShortRuns(pieces, chunks);
      chunks.insert(chunks.end(), block.chunks.begin() + static_cast<std::ptrdiff_t>(last), block.chunks.end());
    }
    if (was.blocks.empty()) joinShortRuns(pieces, chunks);

    auto table = std::make_shared<Table>();
    table->blocks.reserve(was.blocks.size() + 1);
    table->blocks.insert(table->blocks.end(), was.blocks.begin(), was.blocks.begin() + static_cast<std::ptrdiff_t>(b));
    if (chunks.size() >= 2 * blockChunks) {
      const auto half = chunks.begin() + static_cast<std::ptrdiff_t>(chunks.size() / 2);
      table->blocks.push_back(blockOf(chunks.begin(), half));
      table->blocks.push_back(blockOf(half, chunks.end()));
    } else if (!chunks.empty()) {
      table->blocks.push_back(blockOf(chunks.begin(), chunks.end()));
    }
    if (!was.blocks.empty())
      table->blocks.insert(table->blocks.end(), was.blocks.begin() + static_cast<std::ptrdiff_t>(b) + 1, was.blocks.end());
    table->ends.reserve(table->blocks.size());
    table->ends.assign(was.ends.begin(), was.ends.begin() + static_cast<std::ptrdiff_t>(b));
    table->recount(b);
    table_ = std::move(table);
  }

  // Appends `pieces` to `chunks`, leaving out empty ones and copying each
  // stretch of two or more short runs into one chunk.
  static void joinShortRuns(std::vector<Chunk>& pieces, std::vector<Chunk>& chunks) {
    for (std::size_t p = 0; p < pieces.size();) {
      if (pieces[p].count >= shortRun) {
        chunks.push_back(std::move(pieces[p++]));
        continue;
      }
      std::size_t end = p;
      qsizetype rows = 0;
      int filled = 0;
      for (; end < pieces.size() && pieces[end].count < shortRun; ++end) {
        rows += pieces[end].count;
        if (pieces[end].count > 0) ++filled;
      }
      if (filled == 1) {
        for (; p < end; ++p)
          if (pieces[p].count > 0) chunks.push_back(std::move(pieces[p]));
      } else if (filled > 1) {
        QList<T> joined;
        joined.reserve(rows);
        for (; p < end; ++p)
          for (qsizetype r = 0; r < pieces[p].count; ++r) joined.append(pieces[p][r]);
        chunks.push_back({std::make_shared<const QList<T>>(std::move(joined)), 0, rows});
      }
      p = end;
    }
  }

  std::shared_ptr<const Table> table_;
};

}  // namespace vt
