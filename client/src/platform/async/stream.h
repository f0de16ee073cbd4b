/*
 * Gives typed event streams over an untyped core. A Stream holds little more than a function that
 * starts listening, so building or mapping one does nothing until listen runs that function with
 * the three callbacks. StreamController wraps the callbacks so that they take untyped pointers and
 * hands them to a shared StreamCore, which queues events and delivers them later on the UI thread.
 * The returned Subscription must be kept for as long as events are wanted, since destroying it
 * cancels delivery.
 */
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
#include "platform/async/stream_core.h"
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
    // A default-constructed Stream has no listen function; isValid tells the two kinds apart
    // beforehand.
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
    // Copies the function rather than capturing this, so the mapped stream may outlive the one it
    // came from. Each listen on the result listens to the source once, which is why the broadcast
    // flag carries over unchanged.
    auto source = listen_;
    return Stream<R>(
        [source, transform](StreamHandlers<R> handlers) {
          auto onError = handlers.onError;
          return source({[handlers, transform](const T& value) {
                           // The optional lets R lack a default constructor and keeps the onData
                           // call outside the try: an exception thrown by the listener itself is
                           // not mistaken for a failed transform and sent to onError.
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

// Only onData depends on T, so the other two callbacks move over as they are. The cast back from
// the untyped pointer is valid because the values queued for a Stream of T are made as shared
// const T objects.
template <class T>
ErasedHandlers erased(StreamHandlers<T> handlers) {
  ErasedHandlers out{{}, std::move(handlers.onError), std::move(handlers.onDone)};
  // Wrapping an empty callback would give a non-empty one that throws when called, so a missing
  // onData stays missing and delivery skips it.
  if (handlers.onData)
    out.onData = [onData = std::move(handlers.onData)](const void* value) { onData(*static_cast<const T*>(value)); };
  return out;
}

}  // namespace detail

// The source side of a Stream. A single-listener controller keeps the events
// added before its one listener arrives; a broadcast controller drops events
// nobody listens to.
template <class T>
class StreamController {
 public:
  explicit StreamController(StreamControllerOptions options = {})
      : core_(std::make_shared<detail::StreamCore>(std::move(options))) {}

  Stream<T> stream() const {
    // The stream holds the core weakly, so it does not keep the controller's state alive.
    // Listening after the last controller copy is gone yields just the done event.
    std::weak_ptr<detail::StreamCore> weak = core_;
    return Stream<T>(
        [weak](StreamHandlers<T> handlers) {
          return detail::StreamCore::listen(weak, detail::erased(std::move(handlers)));
        },
        core_->broadcast());
  }

  void add(T value) const {
    // Checking first spares the allocation for a value that the closed core would drop anyway.
    if (!core_->isClosed()) core_->add(std::make_shared<const T>(std::move(value)));
  }
  void addError(std::exception_ptr error) const { core_->addError(std::move(error)); }
  void close() const { core_->close(); }

  bool isClosed() const { return core_->isClosed(); }
  bool hasListener() const { return core_->hasListener(); }

 private:
  // Copies of a controller share this core, so closing one closes them all; that is also why the
  // adding methods can be const.
  std::shared_ptr<detail::StreamCore> core_;
};

template <class T>
Stream<T> Stream<T>::value(T value) {
  // Each listen builds a fresh controller, so this stream can be listened to repeatedly although
  // it is not broadcast.
  return Stream<T>(
      [value](StreamHandlers<T> handlers) {
        // The value and the end are added before anyone listens, so the core buffers both and
        // listen moves them to the listener's queue in that order. The controller dies on return,
        // but the subscription keeps the listener alive until delivery.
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
        auto listener = detail::lonelyListener(detail::erased(std::move(handlers)));
        std::weak_ptr<detail::StreamListener> weak = listener;
        // The callbacks hold the listener weakly and the subscription owns it. Dropping the
        // subscription therefore releases the handlers even while the future is pending, and a
        // late result finds nobody to call.
        future.then(
            [weak](const T& value) {
              if (auto alive = weak.lock()) detail::finishWith(alive, std::make_shared<const T>(value));
            },
            [weak](std::exception_ptr failure) {
              if (auto alive = weak.lock()) detail::finishWithError(alive, failure);
            });
        return detail::cancelling(std::move(listener));
      },
      false);
}

}  // namespace vt
