#pragma once

#include <deque>
#include <exception>
#include <memory>
#include <optional>
#include <type_traits>
#include <utility>
#include <variant>

#include "platform/async/stream.h"
#include "platform/async/worker_thread.h"

namespace vt {

// `source` with each value passed through `transform`, as Stream::map does,
// except that a value `aside` picks is transformed on a worker thread, so
// that a long transform leaves the application's thread free. One transform
// runs at a time; of the values that come meanwhile only the newest is kept
// and transformed next, so the last value delivered is always the newest
// value's. Values, errors and the end keep the source's order. `transform`
// runs on either thread and must touch nothing but its argument.
template <class T, class F, class A>
auto mapAside(Stream<T> source, F transform, A aside) -> Stream<std::invoke_result_t<F, const T&>> {
  using R = std::invoke_result_t<F, const T&>;
  struct Done {};
  using Event = std::variant<T, std::exception_ptr, Done>;
  struct State {
    StreamHandlers<R> handlers;
    std::deque<Event> queue;
    bool running = false;
    bool cancelled = false;
    F transform;
    A aside;

    State(StreamHandlers<R> handlers, F transform, A aside)
        : handlers(std::move(handlers)), transform(std::move(transform)), aside(std::move(aside)) {}

    void push(Event event, const std::shared_ptr<State>& self) {
      // A value still waiting gives way to a newer one.
      if (std::holds_alternative<T>(event) && !queue.empty() && std::holds_alternative<T>(queue.back()))
        queue.back() = std::move(event);
      else
        queue.push_back(std::move(event));
      drain(self);
    }

    void fail(std::exception_ptr error) {
      if (handlers.onError) handlers.onError(error);
    }

    void drain(const std::shared_ptr<State>& self) {
      while (!running && !cancelled && !queue.empty()) {
        Event event = std::move(queue.front());
        queue.pop_front();
        if (auto* error = std::get_if<std::exception_ptr>(&event)) {
          fail(*error);
          continue;
        }
        if (std::holds_alternative<Done>(event)) {
          if (handlers.onDone) handlers.onDone();
          continue;
        }
        T& value = std::get<T>(event);
        if (!aside(value)) {
          std::optional<R> mapped;
          try {
            mapped.emplace(transform(value));
          } catch (...) {
            fail(std::current_exception());
            continue;
          }
          if (handlers.onData) handlers.onData(*mapped);
          continue;
        }
        running = true;
        std::weak_ptr<State> weak = self;
        runOnWorkerThread<R>([transform = transform, value = std::move(value)] { return transform(value); })
            .then(
                [weak](const R& mapped) {
                  auto state = weak.lock();
                  if (!state || state->cancelled) return;
                  state->running = false;
                  if (state->handlers.onData) state->handlers.onData(mapped);
                  state->drain(state);
                },
                [weak](std::exception_ptr error) {
                  auto state = weak.lock();
                  if (!state || state->cancelled) return;
                  state->running = false;
                  state->fail(error);
                  state->drain(state);
                });
      }
    }
  };
  return Stream<R>(
      [source = std::move(source), transform = std::move(transform), aside = std::move(aside)](
          StreamHandlers<R> handlers) {
        auto state = std::make_shared<State>(std::move(handlers), transform, aside);
        std::weak_ptr<State> weak = state;
        auto upstream = std::make_shared<Subscription>(source.listen(
            [weak](const T& value) {
              if (auto held = weak.lock()) held->push(Event(std::in_place_index<0>, value), held);
            },
            [weak](std::exception_ptr error) {
              if (auto held = weak.lock()) held->push(Event(std::in_place_index<1>, error), held);
            },
            [weak] {
              if (auto held = weak.lock()) held->push(Event(std::in_place_index<2>), held);
            }));
        return Subscription([state, upstream] {
          state->cancelled = true;
          state->queue.clear();
          upstream->cancel();
        });
      },
      source.isBroadcast());
}

}  // namespace vt
