#pragma once

#include <functional>

#include "platform/async/stream.h"
#include "platform/state/async_element.h"
#include "platform/state/basic_provider.h"
#include "platform/state/provider_container.h"

namespace vt {

template <class T>
class StreamProviderElement : public AsyncElement<T> {
 public:
  StreamProviderElement(ProviderContainer& container, const ProviderBase& origin,
                        std::function<Stream<T>(Ref&)> create)
      : AsyncElement<T>(container, origin), create_(std::move(create)) {}

 protected:
  void performBuild() override {
    this->startLoading();
    try {
      Stream<T> stream = create_(this->ref());
      subscription_ = stream.listen([this](const T& value) { this->setAsync(AsyncValue<T>::data(value)); },
                                    [this](const std::exception_ptr& error) {
                                      this->setAsync(AsyncValue<T>::error(error));
                                    });
    } catch (...) {
      this->setAsync(AsyncValue<T>::error(std::current_exception()));
    }
  }

  void releaseBuild() override { subscription_.cancel(); }

 private:
  std::function<Stream<T>(Ref&)> create_;
  Subscription subscription_;
};

// The latest event of a stream: loading until the first one, then data or
// error; an error keeps the last data.
template <class T>
class StreamProvider : public detail::BasicProvider<StreamProviderElement<T>, std::function<Stream<T>(Ref&)>> {
 public:
  using Value = T;
  using State = AsyncValue<T>;
  using Element = StreamProviderElement<T>;
  using Create = std::function<Stream<T>(Ref&)>;

  explicit StreamProvider(Create create, ProviderOptions options = {})
      : detail::BasicProvider<Element, Create>(std::move(create), std::move(options)) {}

  Override overrideWithValue(T value) const {
    return this->overrideWith([value](Ref&) { return Stream<T>::value(value); });
  }
};

}  // namespace vt
