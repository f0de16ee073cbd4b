#pragma once

#include <QDebug>
#include <deque>
#include <exception>
#include <functional>
#include <memory>
#include <optional>
#include <stdexcept>
#include <type_traits>
#include <variant>
#include <vector>

#include "platform/async/async_errors.h"
#include "platform/async/future.h"
#include "platform/async/subscription.h"
#include "platform/async/ui_thread.h"

namespace vt {

// What a listener is given. Missing callbacks are allowed; an error event
// without an error callback is logged.
template <class T>
struct StreamHandlers {
  std::function<void(const T&)> onData;
  std::function<void(std::exception_ptr)> onError;
  std::function<void()> onDone;
};

// A sequence of events over time, UI thread only. Listening returns a
// Subscription; events arrive later (never inside listen or add), in order.
template <class T>
class Stream {
 public:
  using ListenFunction = std::function<Subscription(StreamHandlers<T>)>;

  Stream() = default;
  Stream(ListenFunction listen, bool broadcast) : listen_(std::move(listen)), broadcast_(broadcast) {}

  Subscription listen(std::function<void(const T&)> onData, std::function<void(std::exception_ptr)> onError = {},
                      std::function<void()> onDone = {}) const {
    if (!listen_) throw std::logic_error("an empty Stream was listened to");
    return listen_({std::move(onData), std::move(onError), std::move(onDone)});
  }

  bool isBroadcast() const { return broadcast_; }
  bool isValid() const { return static_cast<bool>(listen_); }

  // Each event passed through `transform`; a throwing transform becomes an
  // error event.
  template <class F>
  auto map(F transform) const -> Stream<std::invoke_result_t<F, const T&>> {
    using R = std::invoke_result_t<F, const T&>;
    auto source = listen_;
    return Stream<R>(
        [source, transform](StreamHandlers<R> handlers) {
          auto onError = handlers.onError;
          return source({[handlers, transform](const T& value) {
                           std::optional<R> mapped;
                           try {
                             mapped.emplace(transform(value));
                           } catch (...) {
                             if (handlers.onError) handlers.onError(std::current_exception());
                             return;
                           }
                           if (handlers.onData) handlers.onData(*mapped);
                         },
                         onError, handlers.onDone});
        },
        broadcast_);
  }

  // One value, then done.
  static Stream value(T value);
  // One error, then done.
  static Stream error(std::exception_ptr error);
  // The future's value or error, then done.
  static Stream fromFuture(Future<T> future);

 private:
  ListenFunction listen_;
  bool broadcast_ = false;
};

namespace detail {

template <class T>
struct StreamEvent {
  struct Done {};
  std::variant<T, std::exception_ptr, Done> payload;
};

// One listener with its queue of events still to deliver.
template <class T>
struct StreamListener {
  StreamHandlers<T> handlers;
  std::deque<StreamEvent<T>> queue;
  bool cancelled = false;
  bool flushScheduled = false;

  void enqueue(StreamEvent<T> event, const std::shared_ptr<StreamListener>& self) {
    if (cancelled) return;
    queue.push_back(std::move(event));
    if (flushScheduled) return;
    flushScheduled = true;
    postToUiThread([weak = std::weak_ptr<StreamListener>(self)] {
      if (auto listener = weak.lock()) listener->flush();
    });
  }

  void flush() {
    flushScheduled = false;
    while (!cancelled && !queue.empty()) {
      auto event = std::move(queue.front());
      queue.pop_front();
      deliver(event);
    }
  }

  void deliver(StreamEvent<T>& event) {
    try {
      if (auto* value = std::get_if<0>(&event.payload)) {
        if (handlers.onData) handlers.onData(*value);
      } else if (auto* error = std::get_if<1>(&event.payload)) {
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

}  // namespace detail

struct StreamControllerOptions {
  bool broadcast = false;
  // Called when the first listener arrives and when the last one leaves.
  std::function<void()> onListen;
  std::function<void()> onCancel;
};

// The source side of a Stream. A single-listener controller keeps the events
// added before its one listener arrives; a broadcast controller drops events
// nobody listens to.
template <class T>
class StreamController {
 public:
  explicit StreamController(StreamControllerOptions options = {}) : core_(std::make_shared<Core>()) {
    core_->options = std::move(options);
  }

  Stream<T> stream() const {
    std::weak_ptr<Core> weak = core_;
    return Stream<T>(
        [weak](StreamHandlers<T> handlers) {
          auto core = weak.lock();
          if (!core) {
            // The controller is gone: the stream is over.
            auto listener = std::make_shared<Listener>();
            listener->handlers = std::move(handlers);
            listener->enqueue({typename Event::Done{}}, listener);
            return Subscription([listener] { listener->cancelled = true; });
          }
          return core->listen(std::move(handlers));
        },
        core_->options.broadcast);
  }

  void add(T value) const { core_->publish({std::move(value)}); }
  void addError(std::exception_ptr error) const { core_->publish({std::move(error)}); }
  void close() const {
    if (core_->closed) return;
    core_->publish({typename Event::Done{}});
    core_->closed = true;
  }

  bool isClosed() const { return core_->closed; }
  bool hasListener() const { return !core_->listeners.empty(); }

 private:
  using Event = detail::StreamEvent<T>;
  using Listener = detail::StreamListener<T>;

  struct Core : std::enable_shared_from_this<Core> {
    StreamControllerOptions options;
    std::vector<std::shared_ptr<Listener>> listeners;
    std::deque<Event> buffered;  // single-listener: events before the listener
    bool listenedOnce = false;
    bool closed = false;

    Subscription listen(StreamHandlers<T> handlers) {
      if (!options.broadcast && listenedOnce) throw std::logic_error("Stream has already been listened to.");
      listenedOnce = true;
      auto listener = std::make_shared<Listener>();
      listener->handlers = std::move(handlers);
      if (closed && options.broadcast) {
        listener->enqueue({typename Event::Done{}}, listener);
      } else {
        for (auto& event : buffered) listener->enqueue(std::move(event), listener);
        buffered.clear();
        if (!listener->cancelled) listeners.push_back(listener);
        if (listeners.size() == 1 && options.onListen) options.onListen();
      }
      std::weak_ptr<Core> weak = this->shared_from_this();
      return Subscription([weak, listener] {
        listener->cancelled = true;
        listener->queue.clear();
        if (auto core = weak.lock()) core->remove(listener);
      });
    }

    void remove(const std::shared_ptr<Listener>& listener) {
      auto found = std::find(listeners.begin(), listeners.end(), listener);
      if (found == listeners.end()) return;
      listeners.erase(found);
      if (listeners.empty() && options.onCancel) options.onCancel();
    }

    void publish(Event event) {
      if (closed) return;
      if (!options.broadcast && !listenedOnce) {
        buffered.push_back(std::move(event));
        return;
      }
      const bool done = std::holds_alternative<typename Event::Done>(event.payload);
      auto targets = listeners;
      for (auto& listener : targets) listener->enqueue(event, listener);
      if (done) listeners.clear();
    }
  };

  std::shared_ptr<Core> core_;
};

template <class T>
Stream<T> Stream<T>::value(T value) {
  return Stream<T>(
      [value](StreamHandlers<T> handlers) {
        StreamController<T> controller;
        controller.add(value);
        controller.close();
        auto subscription = controller.stream().listen(std::move(handlers.onData), std::move(handlers.onError),
                                                       std::move(handlers.onDone));
        return subscription;
      },
      false);
}

template <class T>
Stream<T> Stream<T>::error(std::exception_ptr failure) {
  return Stream<T>(
      [failure](StreamHandlers<T> handlers) {
        StreamController<T> controller;
        controller.addError(failure);
        controller.close();
        return controller.stream().listen(std::move(handlers.onData), std::move(handlers.onError),
                                          std::move(handlers.onDone));
      },
      false);
}

template <class T>
Stream<T> Stream<T>::fromFuture(Future<T> future) {
  return Stream<T>(
      [future](StreamHandlers<T> handlers) {
        auto listener = std::make_shared<detail::StreamListener<T>>();
        listener->handlers = std::move(handlers);
        std::weak_ptr<detail::StreamListener<T>> weak = listener;
        future.then(
            [weak](const T& value) {
              if (auto alive = weak.lock()) {
                alive->enqueue({value}, alive);
                alive->enqueue({typename detail::StreamEvent<T>::Done{}}, alive);
              }
            },
            [weak](std::exception_ptr failure) {
              if (auto alive = weak.lock()) {
                alive->enqueue({failure}, alive);
                alive->enqueue({typename detail::StreamEvent<T>::Done{}}, alive);
              }
            });
        return Subscription([listener] {
          listener->cancelled = true;
          listener->queue.clear();
        });
      },
      false);
}

}  // namespace vt
