#pragma once

#include <deque>
#include <exception>
#include <functional>
#include <memory>
#include <variant>
#include <vector>

#include "platform/async/subscription.h"

namespace vt {

struct StreamControllerOptions {
  bool broadcast = false;
  // Called when the first listener arrives and when the last one leaves.
  std::function<void()> onListen;
  std::function<void()> onCancel;
};

namespace detail {

// What a listener is given, for values of a type only its stream knows. A
// value reaches every listener as the same object.
struct ErasedHandlers {
  std::function<void(const void*)> onData;
  std::function<void(std::exception_ptr)> onError;
  std::function<void()> onDone;
};

using StreamValue = std::shared_ptr<const void>;

// One listener with its queue of events still to deliver.
class StreamListener;

// An event as a listener's queue holds it: a value, an error, or the end.
struct StreamDone {};
using StreamEvent = std::variant<StreamValue, std::exception_ptr, StreamDone>;

// The source side of every StreamController, whatever its values: the
// listeners, the events a single-listener controller keeps until its one
// listener arrives, and the order of delivery.
class StreamCore : public std::enable_shared_from_this<StreamCore> {
 public:
  explicit StreamCore(StreamControllerOptions options);
  StreamCore(const StreamCore&) = delete;
  StreamCore& operator=(const StreamCore&) = delete;

  bool broadcast() const { return options_.broadcast; }
  bool isClosed() const { return closed_; }
  bool hasListener() const;

  // Listens to the controller's core; when it is gone, the stream is over.
  static Subscription listen(const std::weak_ptr<StreamCore>& core, ErasedHandlers handlers);

  void add(StreamValue value);
  void addError(std::exception_ptr error);
  void close();

 private:
  Subscription listen(ErasedHandlers handlers);
  void publish(StreamEvent event);

  StreamControllerOptions options_;
  std::vector<std::shared_ptr<StreamListener>> listeners_;
  // Single-listener: the events before the listener.
  std::deque<StreamEvent> buffered_;
  bool listenedOnce_ = false;
  bool closed_ = false;
};

// A listener of its own for one result, then done (a future's stream).
std::shared_ptr<StreamListener> lonelyListener(ErasedHandlers handlers);
void finishWith(const std::shared_ptr<StreamListener>& listener, StreamValue value);
void finishWithError(const std::shared_ptr<StreamListener>& listener, std::exception_ptr error);
// Cancels the listener: nothing more reaches it.
Subscription cancelling(std::shared_ptr<StreamListener> listener);

}  // namespace detail
}  // namespace vt
