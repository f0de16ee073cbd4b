#pragma once

#include <QList>
#include <exception>
#include <functional>
#include <vector>

#include "platform/data/row_list.h"
#include "platform/state/watcher.h"

namespace vt {

// Watches the lists a view is built from and says whether it may show them:
// each list is its last delivered value (a failure after that keeps it), and
// the view waits while one has delivered nothing yet. A list that failed
// before its first value is the view's error, never an empty list; the retry
// reads those lists again.
class ListGate {
 public:
  explicit ListGate(Watcher& watcher) : watcher_(watcher) {}

  // The provider's last value, or a default one (an empty list) before it.
  template <class P>
  auto take(const P& provider) {
    const auto& state = watcher_.watch(provider);
    using Value = std::decay_t<decltype(*state.valueOrNull())>;
    if (const Value* value = state.valueOrNull()) return *value;
    if (state.hasError()) {
      if (!failure_) failure_ = state.error();
      failed_.push_back(&provider);
    } else {
      waiting_ = true;
    }
    return Value{};
  }

  // A row list as a plain list.
  template <class P>
  auto takeRows(const P& provider) {
    const auto rows = take(provider);
    using Row = typename std::decay_t<decltype(rows)>::value_type;
    return QList<Row>(rows.begin(), rows.end());
  }

  bool waiting() const { return waiting_ && !failure_; }
  std::exception_ptr failure() const { return failure_; }
  bool ready() const { return !waiting_ && !failure_; }
  // Reads again every list that failed before its first value.
  std::function<void()> retry() const;

 private:
  Watcher& watcher_;
  bool waiting_ = false;
  std::exception_ptr failure_{};
  std::vector<const ProviderBase*> failed_{};
};

}  // namespace vt
