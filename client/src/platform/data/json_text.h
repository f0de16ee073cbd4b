#pragma once

#include <QByteArray>
#include <QIODevice>
#include <cstddef>
#include <functional>
#include <memory>
#include <string_view>

#include "platform/data/json.h"

namespace vt {

// JSON text parsed once, then read as Json values: whole, or item by item
// when it is an array. Every JSON text the client receives (reply bodies,
// realtime messages, the stored session) is read through here. Object keys
// keep their order; a key given twice keeps its first place and its last
// value. Copies share the parsed text.
class JsonText {
 public:
  // Not valid when the text is not JSON (invalid UTF-8 included). Empty text
  // reads as null.
  explicit JsonText(std::string_view text);
  // Parsed where it lies when readBody left room behind it, else copied.
  explicit JsonText(const QByteArray& text);

  // All that `device` has to read, with the room behind it that the parser
  // reads ahead into, so that JsonText need not copy it.
  static QByteArray readBody(QIODevice& device);

  bool isValid() const;
  bool isArray() const;
  // The number of items of an array; 0 for anything else.
  std::size_t size() const;
  // The whole text as one value; a discarded value (is_discarded()) when it
  // is not valid.
  Json toJson() const;
  // Hands the items of an array to `visit` in order, one at a time, so that
  // a large array is never held as Json values at once. The value handed over
  // is reused for the next item: copy what must outlive the call.
  void forEachItem(const std::function<void(const Json&)>& visit) const;

 private:
  struct Parsed;
  std::shared_ptr<const Parsed> parsed_;
};

}  // namespace vt
