/*
 * Turns a stream into provider state. StreamProvider keeps the function that makes the stream and
 * hands it to an element, which runs it on build and passes each event on as an AsyncValue.
 * Overrides swap only that function, so overridden providers run through the same element.
 */
#pragma once

#include <functional>

#include "core/async/stream.h"
#include "core/state/async_element.h"
#include "core/state/provider_container.h"

namespace vt {

template <class T>
class StreamProviderElement : public AsyncElement<T> {
 public:
  StreamProviderElement(ProviderContainer& container, const ProviderBase& origin,
                        std::function<Stream<T>(Ref&)> create)
      : AsyncElement<T>(container, origin), create_(std::move(create)) {}

 protected:
  void performBuild() override {
    // Comes before listen(), so that an event delivered while listening starts is not overwritten
    // by the loading state.
    this->startLoading();
    try {
      Stream<T> stream = create_(this->ref());
      subscription_ = stream.listen([this](const T& value) { this->setAsync(AsyncValue<T>::data(value)); },
                                    [this](const std::exception_ptr& error) {
                                      this->setAsync(AsyncValue<T>::error(error));
                                    });
    } catch (...) {
      // A throw while the stream is made or listened to becomes an error state, just like an error
      // the stream sends.
      this->setAsync(AsyncValue<T>::error(std::current_exception()));
    }
  }

  // The handlers hold a bare `this`; without the cancel, a stream from a released build could
  // still write into this element.
  void releaseBuild() override { subscription_.cancel(); }

 private:
  std::function<Stream<T>(Ref&)> create_;
  Subscription subscription_;
};

// The latest event of a stream: loading until the first one, then data or
// error; an error keeps the last data.
template <class T>
class StreamProvider : public ProviderBase {
 public:
  using Value = T;
  using State = AsyncValue<T>;
  using Element = StreamProviderElement<T>;
  using Create = std::function<Stream<T>(Ref&)>;

  explicit StreamProvider(Create create, ProviderOptions options = {})
      : ProviderBase(std::move(options)), create_(std::move(create)) {}

  std::unique_ptr<ElementBase> createElement(ProviderContainer& container, const ProviderBase& origin) const override {
    return std::make_unique<Element>(container, origin, create_);
  }

  Override overrideWith(Create create) const {
    return {this, [create](ProviderContainer& container, const ProviderBase& origin) -> std::unique_ptr<ElementBase> {
              return std::make_unique<Element>(container, origin, create);
            }};
  }

  Override overrideWithValue(T value) const {
    // The value arrives as a stream event, so the element still passes through startLoading()
    // before it has data.
    return overrideWith([value](Ref&) { return Stream<T>::value(value); });
  }

 private:
  Create create_;
};

}  // namespace vt
