#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <cstddef>
#include <deque>
#include <optional>

namespace vt {

// Cuts the text of a JSON array, as it arrives, into batches that are arrays
// of its consecutive items, each item whole: a batch is ready once it holds
// at least `batchBytes`, the rest once the array has closed. Items are not
// checked here (a batch is parsed as JSON later), only followed far enough to
// know where they end. A text that is no array is kept whole and handed over
// as it is at the end, so that its reader sees what it got.
class JsonArrayBatches {
 public:
  explicit JsonArrayBatches(std::size_t batchBytes);

  void add(QByteArrayView bytes);
  // The next ready batch, with room behind it for JsonText's parser.
  std::optional<QByteArray> take();
  // After the last bytes. False when the text stopped inside the array or
  // goes on after it with more than blanks; otherwise the rest is ready.
  bool finish();

 private:
  enum class State { before, items, after, whole, broken };

  // Follows pending_ from scanned_ on.
  void scan();
  // One step of scan(): true when it cut or changed state and goes on.
  bool scanOnce();
  // pending_ up to `end` (not included) becomes a batch; what follows `end`
  // stays.
  void cut(qsizetype end);

  std::size_t batchBytes_;
  State state_ = State::before;
  // The text of the items not yet in a batch; all of it for a text that is
  // no array.
  QByteArray pending_;
  qsizetype scanned_ = 0;
  int depth_ = 0;  // of the containers open inside the array's items
  bool inString_ = false;
  bool escaped_ = false;
  std::deque<QByteArray> ready_;
};

// Gives the memory that the program has freed, and the allocator still
// holds, back to the system (after a large read, whose batches were parsed on
// several threads).
void releaseFreedMemory();

}  // namespace vt
