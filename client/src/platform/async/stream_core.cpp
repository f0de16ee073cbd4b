/*
 * Moves events from a controller to its listeners. StreamCore decides who gets an event, or
 * buffers it, and each StreamListener queues what it is given and posts a flush to the UI thread
 * that calls the handlers. Callbacks thus never run inside add, close or listen. There is no
 * locking, so these calls belong on the UI thread too.
 */
#include "platform/async/stream_core.h"

#include <QDebug>
#include <algorithm>
#include <deque>
#include <stdexcept>
#include <utility>
#include <variant>
#include <vector>

#include "platform/async/async_errors.h"
#include "platform/async/ui_thread.h"

namespace vt::detail {
class StreamListener {
 public:
  ErasedHandlers handlers;
  std::deque<StreamEvent> queue;
  bool cancelled = false;
  // True from posting a flush until it starts. Three events added in a row post one flush, which
  // delivers all three.
  bool flushScheduled = false;

  void enqueue(StreamEvent event, const std::shared_ptr<StreamListener>& self) {
    if (cancelled) return;
    queue.push_back(std::move(event));
    if (flushScheduled) return;
    flushScheduled = true;
    // The posted task does not own the listener; once its last owner lets go, the task does
    // nothing.
    postToUiThread([weak = std::weak_ptr<StreamListener>(self)] {
      if (auto listener = weak.lock()) listener->flush();
    });
  }

  void cancel() {
    cancelled = true;
    queue.clear();
  }

 private:
  void flush() {
    // Cleared before the loop so that an event added by a callback can post again. If this loop
    // already delivers that event, the later flush finds an empty queue.
    flushScheduled = false;
    while (!cancelled && !queue.empty()) {
      // Taken out of the queue before delivery, because a callback may cancel and so clear the
      // queue while its event is still in use.
      auto event = std::move(queue.front());
      queue.pop_front();
      deliver(event);
    }
  }

  void deliver(StreamEvent& event) {
    try {
      if (auto* value = std::get_if<0>(&event)) {
        if (handlers.onData) handlers.onData(value->get());
      } else if (auto* error = std::get_if<1>(&event)) {
        if (handlers.onError)
          handlers.onError(*error);
        else
          qWarning().noquote() << "A stream error reached no listener:" << errorMessage(*error);
      } else {
        // Set before onDone runs, so nothing can be queued or delivered after the end, even if the
        // callback throws.
        cancelled = true;
        if (handlers.onDone) handlers.onDone();
      }
    } catch (...) {
      qWarning().noquote() << "A stream listener failed:" << errorMessage(std::current_exception());
    }
  }
};

StreamCore::StreamCore(StreamControllerOptions options) : options_(std::move(options)) {}

bool StreamCore::hasListener() const { return !listeners_.empty(); }

Subscription StreamCore::listen(const std::weak_ptr<StreamCore>& core, ErasedHandlers handlers) {
  auto alive = core.lock();
  if (alive) return alive->listen(std::move(handlers));
  // The controller is gone: the stream is over.
  auto listener = std::make_shared<StreamListener>();
  listener->handlers = std::move(handlers);
  listener->enqueue(StreamDone{}, listener);
  return Subscription([listener] { listener->cancelled = true; });
}

Subscription StreamCore::listen(ErasedHandlers handlers) {
  // The flag is never reset, so a single-listener stream refuses a second listener even after the
  // first has cancelled.
  if (!options_.broadcast && listenedOnce_) throw std::logic_error("Stream has already been listened to.");
  listenedOnce_ = true;
  auto listener = std::make_shared<StreamListener>();
  listener->handlers = std::move(handlers);
  if (closed_ && options_.broadcast) {
    listener->enqueue(StreamDone{}, listener);
  } else {
    // Buffered events are queued before onListen runs, so whatever onListen adds comes after them.
    // The listener is registered by then and receives it.
    for (auto& event : buffered_) listener->enqueue(std::move(event), listener);
    buffered_.clear();
    if (!listener->cancelled) listeners_.push_back(listener);
    if (listeners_.size() == 1 && options_.onListen) options_.onListen();
  }
  std::weak_ptr<StreamCore> weak = shared_from_this();
  return Subscription([weak, listener] {
    listener->cancel();
    auto core = weak.lock();
    if (!core) return;
    auto found = std::find(core->listeners_.begin(), core->listeners_.end(), listener);
    // Publishing the end empties the list, so a listener that was registered at that point can
    // cancel later without triggering onCancel.
    if (found == core->listeners_.end()) return;
    core->listeners_.erase(found);
    if (core->listeners_.empty() && core->options_.onCancel) core->options_.onCancel();
  });
}

void StreamCore::publish(StreamEvent event) {
  if (closed_) return;
  if (!options_.broadcast && !listenedOnce_) {
    buffered_.push_back(std::move(event));
    return;
  }
  auto targets = listeners_;
  // Copying the event copies a shared pointer, not the value itself.
  for (auto& listener : targets) listener->enqueue(event, listener);
  if (std::holds_alternative<StreamDone>(event)) listeners_.clear();
}

void StreamCore::add(StreamValue value) { publish(std::move(value)); }

void StreamCore::addError(std::exception_ptr error) { publish(std::move(error)); }

void StreamCore::close() {
  if (closed_) return;
  // Must come before closed_ is set, since publish ignores everything afterwards.
  publish(StreamDone{});
  closed_ = true;
}

// Belongs to no core, so the caller's pointer is what keeps it alive.
std::shared_ptr<StreamListener> lonelyListener(ErasedHandlers handlers) {
  auto listener = std::make_shared<StreamListener>();
  listener->handlers = std::move(handlers);
  return listener;
}

void finishWith(const std::shared_ptr<StreamListener>& listener, StreamValue value) {
  listener->enqueue(std::move(value), listener);
  listener->enqueue(StreamDone{}, listener);
}

void finishWithError(const std::shared_ptr<StreamListener>& listener, std::exception_ptr error) {
  listener->enqueue(std::move(error), listener);
  listener->enqueue(StreamDone{}, listener);
}

Subscription cancelling(std::shared_ptr<StreamListener> listener) {
  return Subscription([listener = std::move(listener)] { listener->cancel(); });
}

}  // namespace vt::detail
