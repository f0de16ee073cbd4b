#pragma once

#include <functional>
#include <memory>

#include "platform/async/lifetime.h"
#include "platform/state/async_element.h"
#include "platform/state/basic_provider.h"
#include "platform/state/provider_container.h"

namespace vt {

template <class N>
class NotifierProviderElement;
template <class N>
class AsyncNotifierProviderElement;

// A controller: `build` gives the first state, the subclass's methods are its
// commands and change the state with setState. Coroutine methods of a
// notifier never resume after the notifier is disposed.
template <class S>
class Notifier {
 public:
  using State = S;
  virtual ~Notifier() = default;
  virtual S build() = 0;

  const S& state() const { return element_->requireState(); }
  void setState(S next) { element_->setState(std::move(next)); }
  Ref& ref() const { return element_->ref(); }
  std::weak_ptr<const void> lifetimeToken() const { return lifetime_.token(); }

 private:
  template <class>
  friend class NotifierProviderElement;
  StateElement<S>* element_ = nullptr;
  Lifetime lifetime_;
};

template <class N>
class NotifierProviderElement : public StateElement<typename N::State> {
 public:
  NotifierProviderElement(ProviderContainer& container, const ProviderBase& origin,
                          std::function<std::unique_ptr<N>()> make)
      : StateElement<typename N::State>(container, origin), make_(std::move(make)) {}

  N& notifier() { return *notifier_; }

 protected:
  void performBuild() override {
    try {
      if (!notifier_) {
        notifier_ = make_();
        notifier_->element_ = this;
      }
      this->setState(notifier_->build());
    } catch (...) {
      this->setError(std::current_exception());
    }
  }

 private:
  std::function<std::unique_ptr<N>()> make_;
  std::unique_ptr<N> notifier_;
};

// A controller whose state is computed asynchronously; commands set loading,
// data or error through setState.
template <class T>
class AsyncNotifier {
 public:
  using Value = T;
  using State = AsyncValue<T>;
  virtual ~AsyncNotifier() = default;
  virtual Future<T> build() = 0;

  const AsyncValue<T>& state() const { return element_->requireState(); }
  void setState(AsyncValue<T> next) { element_->setAsync(std::move(next)); }
  // The value once the current work has produced one.
  Future<T> future() const { return element_->future(); }
  Ref& ref() const { return element_->ref(); }
  std::weak_ptr<const void> lifetimeToken() const { return lifetime_.token(); }

 private:
  template <class>
  friend class AsyncNotifierProviderElement;
  AsyncElement<T>* element_ = nullptr;
  Lifetime lifetime_;
};

template <class N>
class AsyncNotifierProviderElement : public AsyncElement<typename N::Value> {
 public:
  using T = typename N::Value;
  AsyncNotifierProviderElement(ProviderContainer& container, const ProviderBase& origin,
                               std::function<std::unique_ptr<N>()> make)
      : AsyncElement<T>(container, origin), make_(std::move(make)) {}

  N& notifier() { return *notifier_; }

 protected:
  void performBuild() override {
    this->startLoading();
    Future<T> work;
    try {
      if (!notifier_) {
        notifier_ = make_();
        notifier_->element_ = this;
      }
      work = notifier_->build();
    } catch (...) {
      this->setAsync(AsyncValue<T>::error(std::current_exception()));
      return;
    }
    this->follow(work);
  }

 private:
  std::function<std::unique_ptr<N>()> make_;
  std::unique_ptr<N> notifier_;
};

namespace detail {

template <class N, class Element>
class NotifierProviderBase : public BasicProvider<Element, std::function<std::unique_ptr<N>()>> {
 public:
  using NotifierType = N;
  using State = typename N::State;
  using Make = std::function<std::unique_ptr<N>()>;

  explicit NotifierProviderBase(ProviderOptions options = {}, Make make = [] { return std::make_unique<N>(); })
      : BasicProvider<Element, Make>(std::move(make), std::move(options)) {}
};

}  // namespace detail

// Provides a Notifier subclass N and its state.
template <class N>
class NotifierProvider : public detail::NotifierProviderBase<N, NotifierProviderElement<N>> {
 public:
  using Element = NotifierProviderElement<N>;
  using detail::NotifierProviderBase<N, Element>::NotifierProviderBase;
};

// Provides an AsyncNotifier subclass N and its asynchronous state.
template <class N>
class AsyncNotifierProvider : public detail::NotifierProviderBase<N, AsyncNotifierProviderElement<N>> {
 public:
  using Element = AsyncNotifierProviderElement<N>;
  using Value = typename N::Value;
  using detail::NotifierProviderBase<N, Element>::NotifierProviderBase;
};

}  // namespace vt
