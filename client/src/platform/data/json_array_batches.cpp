/*
 * Turns a JSON array that arrives in pieces into a queue of smaller arrays. add() appends each
 * piece to pending_ and scans on from scanned_; the position, depth_, inString_ and escaped_
 * outlive the call, so a piece may end inside a string or an escape. Cut batches wait in ready_
 * until take() hands them out, oldest first. finish() belongs after the last add() and settles
 * whether the text ended properly.
 */
#include "platform/data/json_array_batches.h"

#include <simdjson.h>

#if defined(__GLIBC__)
#include <malloc.h>
#endif

#include <cstring>

namespace vt {

namespace {

bool blank(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; }

bool allBlank(const char* begin, const char* end) {
  for (const char* c = begin; c != end; ++c) {
    if (!blank(*c)) return false;
  }
  return true;
}

}  // namespace

JsonArrayBatches::JsonArrayBatches(std::size_t batchBytes) : batchBytes_(batchBytes) {}

void JsonArrayBatches::add(QByteArrayView bytes) {
  if (state_ == State::broken || bytes.isEmpty()) return;
  if (state_ == State::after) {
    if (!allBlank(bytes.begin(), bytes.end())) state_ = State::broken;
    return;
  }
  pending_.append(bytes);
  scan();
}

void JsonArrayBatches::scan() {
  while (scanOnce()) {
  }
}

bool JsonArrayBatches::scanOnce() {
  const char* text = pending_.constData();
  const qsizetype size = pending_.size();
  qsizetype at = scanned_;
  if (state_ == State::before) {
    while (at < size && blank(text[at])) ++at;
    if (at == size) {
      pending_.clear();
      scanned_ = 0;
      return false;
    }
    if (text[at] != '[') {
      state_ = State::whole;
      scanned_ = size;
      return false;
    }
    state_ = State::items;
    // The removal shifts every offset and may move the bytes, so the step ends here and scan()
    // begins the next with a fresh pointer.
    pending_.remove(0, at + 1);
    scanned_ = 0;
    return true;
  }
  if (state_ != State::items) {
    scanned_ = size;
    return false;
  }
  for (; at < size; ++at) {
    const char c = text[at];
    if (inString_) {
      if (escaped_) {
        escaped_ = false;
      } else if (c == '\\') {
        escaped_ = true;
      } else if (c == '"') {
        inString_ = false;
      } else {
        // Most of a row is inside its texts: straight on to the next quote
        // or backslash.
        const char* stop = static_cast<const char*>(std::memchr(text + at, '"', static_cast<std::size_t>(size - at)));
        // Searched only up to the quote, so a backslash found here is the nearer stop.
        const char* slash =
            static_cast<const char*>(std::memchr(text + at, '\\', static_cast<std::size_t>((stop ? stop - text : size) - at)));
        if (slash) stop = slash;
        // One short of the stop, because the loop adds one: with a quote at 3, at becomes 2 and
        // the next round reads the quote.
        at = (stop ? stop - text : size) - 1;
      }
      continue;
    }
    switch (c) {
      case '"':
        inString_ = true;
        break;
      case '{':
      case '[':
        ++depth_;
        break;
      case '}':
        --depth_;
        break;
      case ']':
        if (depth_ == 0) {
          // The array closes.
          const bool hasItems = !allBlank(text, text + at);
          const bool tail = allBlank(text + at + 1, text + size);
          if (hasItems) cut(at);
          pending_.clear();
          scanned_ = 0;
          state_ = tail ? State::after : State::broken;
          return false;
        }
        --depth_;
        break;
      case ',':
        // With batchBytes_ 5, the text 10,200,3] passes its comma at 2 and is cut at 6 into
        // [10,200]; the closing bracket then gives [3].
        if (depth_ == 0 && static_cast<std::size_t>(at) >= batchBytes_) {
          cut(at);
          pending_.remove(0, at + 1);
          scanned_ = 0;
          return true;
        }
        break;
      default:
        break;
    }
  }
  scanned_ = size;
  return false;
}

void JsonArrayBatches::cut(qsizetype end) {
  QByteArray batch;
  batch.reserve(end + 2 + static_cast<qsizetype>(simdjson::SIMDJSON_PADDING));
  batch.append('[');
  batch.append(pending_.constData(), end);
  batch.append(']');
  ready_.push_back(std::move(batch));
}

std::optional<QByteArray> JsonArrayBatches::take() {
  if (ready_.empty()) return std::nullopt;
  QByteArray batch = std::move(ready_.front());
  ready_.pop_front();
  return batch;
}

// On false, only batches still in ready_ are dropped; those already taken stay with the caller,
// who must not count them as a complete array before this returns true.
bool JsonArrayBatches::finish() {
  switch (state_) {
    case State::before:
    case State::whole: {
      // Handed over as it came: its reader decides what it is.
      QByteArray whole;
      whole.reserve(pending_.size() + static_cast<qsizetype>(simdjson::SIMDJSON_PADDING));
      whole.append(pending_);
      pending_.clear();
      ready_.push_back(std::move(whole));
      // A second call then returns true without queueing the text again.
      state_ = State::after;
      return true;
    }
    case State::after:
      return true;
    case State::items:
    case State::broken:
      ready_.clear();
      pending_.clear();
      state_ = State::broken;
      return false;
  }
  return false;
}

void releaseFreedMemory() {
#if defined(__GLIBC__)
  malloc_trim(0);
#endif
}

}  // namespace vt
