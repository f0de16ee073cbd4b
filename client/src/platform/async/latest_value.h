#pragma once

#include <memory>
#include <optional>

#include "platform/async/stream.h"
#include "platform/async/subscription.h"

namespace vt {

// A value that changes over time and that any number of listeners follow:
// each listener first gets the latest value (when one has been set), then
// every later one, until close(). UI thread only.
template <class T>
class LatestValue {
 public:
  LatestValue() : core_(std::make_shared<Core>()) {}

  // Once closed, the value is still kept but nobody hears of it.
  void set(T value) const {
    core_->latest = value;
    core_->changes.add(std::move(value));
  }
  const std::optional<T>& latest() const { return core_->latest; }
  bool isClosed() const { return core_->changes.isClosed(); }
  // Ends every stream.
  void close() const { core_->changes.close(); }

  Stream<T> stream() const {
    std::weak_ptr<Core> weak = core_;
    return Stream<T>(
        [weak](StreamHandlers<T> handlers) {
          StreamController<T> own;
          auto upstream = std::make_shared<Subscription>();
          if (auto core = weak.lock()) {
            if (core->latest) own.add(*core->latest);
            if (core->changes.isClosed())
              own.close();
            else
              *upstream = core->changes.stream().listen([own](const T& value) { own.add(value); }, {},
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
        true);
  }

 private:
  struct Core {
    std::optional<T> latest;
    StreamController<T> changes{{.broadcast = true}};
  };
  std::shared_ptr<Core> core_;
};

}  // namespace vt
