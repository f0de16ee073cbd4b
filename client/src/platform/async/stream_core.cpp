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
namespace {

struct Done {};
using StreamEvent = std::variant<StreamValue, std::exception_ptr, Done>;

}  // namespace

class StreamListener {
 public:
  ErasedHandlers handlers;
  std::deque<StreamEvent> queue;
  bool cancelled = false;
  bool flushScheduled = false;

  void enqueue(StreamEvent event, const std::shared_ptr<StreamListener>& self) {
    if (cancelled) return;
    queue.push_back(std::move(event));
    if (flushScheduled) return;
    flushScheduled = true;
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
    flushScheduled = false;
    while (!cancelled && !queue.empty()) {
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
        cancelled = true;
        if (handlers.onDone) handlers.onDone();
      }
    } catch (...) {
      qWarning().noquote() << "A stream listener failed:" << errorMessage(std::current_exception());
    }
  }
};

struct StreamCore::State {
  std::vector<std::shared_ptr<StreamListener>> listeners;
  // Single-listener: the events before the listener.
  std::deque<StreamEvent> buffered;
  bool listenedOnce = false;
};

StreamCore::StreamCore(StreamControllerOptions options)
    : state_(std::make_shared<State>()), options_(std::move(options)) {}

bool StreamCore::hasListener() const { return !state_->listeners.empty(); }

Subscription StreamCore::listen(const std::weak_ptr<StreamCore>& core, ErasedHandlers handlers) {
  auto alive = core.lock();
  if (alive) return alive->listen(std::move(handlers));
  // The controller is gone: the stream is over.
  auto listener = std::make_shared<StreamListener>();
  listener->handlers = std::move(handlers);
  listener->enqueue(Done{}, listener);
  return Subscription([listener] { listener->cancelled = true; });
}

Subscription StreamCore::listen(ErasedHandlers handlers) {
  State& state = *state_;
  if (!options_.broadcast && state.listenedOnce) throw std::logic_error("Stream has already been listened to.");
  state.listenedOnce = true;
  auto listener = std::make_shared<StreamListener>();
  listener->handlers = std::move(handlers);
  if (closed_ && options_.broadcast) {
    listener->enqueue(Done{}, listener);
  } else {
    for (auto& event : state.buffered) listener->enqueue(std::move(event), listener);
    state.buffered.clear();
    if (!listener->cancelled) state.listeners.push_back(listener);
    if (state.listeners.size() == 1 && options_.onListen) options_.onListen();
  }
  std::weak_ptr<StreamCore> weak = shared_from_this();
  return Subscription([weak, listener] {
    listener->cancel();
    auto core = weak.lock();
    if (!core) return;
    auto& listeners = core->state_->listeners;
    auto found = std::find(listeners.begin(), listeners.end(), listener);
    if (found == listeners.end()) return;
    listeners.erase(found);
    if (listeners.empty() && core->options_.onCancel) core->options_.onCancel();
  });
}

namespace {

void publish(std::vector<std::shared_ptr<StreamListener>>& listeners, std::deque<StreamEvent>& buffered,
             bool bufferIt, const StreamEvent& event) {
  if (bufferIt) {
    buffered.push_back(event);
    return;
  }
  auto targets = listeners;
  for (auto& listener : targets) listener->enqueue(event, listener);
  if (std::holds_alternative<Done>(event)) listeners.clear();
}

}  // namespace

void StreamCore::add(StreamValue value) {
  if (closed_) return;
  publish(state_->listeners, state_->buffered, !options_.broadcast && !state_->listenedOnce, std::move(value));
}

void StreamCore::addError(std::exception_ptr error) {
  if (closed_) return;
  publish(state_->listeners, state_->buffered, !options_.broadcast && !state_->listenedOnce, std::move(error));
}

void StreamCore::close() {
  if (closed_) return;
  publish(state_->listeners, state_->buffered, !options_.broadcast && !state_->listenedOnce, Done{});
  closed_ = true;
}

std::shared_ptr<StreamListener> lonelyListener(ErasedHandlers handlers) {
  auto listener = std::make_shared<StreamListener>();
  listener->handlers = std::move(handlers);
  return listener;
}

void finishWith(const std::shared_ptr<StreamListener>& listener, StreamValue value) {
  listener->enqueue(std::move(value), listener);
  listener->enqueue(Done{}, listener);
}

void finishWithError(const std::shared_ptr<StreamListener>& listener, std::exception_ptr error) {
  listener->enqueue(std::move(error), listener);
  listener->enqueue(Done{}, listener);
}

Subscription cancelling(std::shared_ptr<StreamListener> listener) {
  return Subscription([listener = std::move(listener)] { listener->cancel(); });
}

}  // namespace vt::detail
