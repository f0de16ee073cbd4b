#pragma once

#include <functional>
#include <map>

#include "platform/async/lifetime.h"
#include "platform/async/subscription.h"
#include "platform/state/provider_container.h"

namespace vt {

// What a widget holds to follow providers: `watch` returns a provider's state
// and remembers it; when any watched provider changes, `onChange` runs once
// on the next turn of the event loop, and the widget refreshes its contents
// by watching again. What that refresh no longer watches is let go (and
// disposed by the container when nobody else listens and it is not kept
// alive), so a refresh watches everything it shows. Subscriptions end with
// the watcher.
class Watcher {
 public:
  Watcher(ProviderContainer& container, std::function<void()> onChange)
      : container_(container), onChange_(std::move(onChange)) {}
  Watcher(const Watcher&) = delete;
  Watcher& operator=(const Watcher&) = delete;

  template <class P>
  const typename P::State& watch(const P& provider) {
    auto found = subscriptions_.find(&provider);
    if (found == subscriptions_.end()) {
      Subscription subscription = container_.listen(
          provider, [this](const auto*, const auto&) { changed(); }, [this](const std::exception_ptr&) { changed(); });
      found = subscriptions_.emplace(&provider, Watched{std::move(subscription)}).first;
    }
    found->second.round = round_;
    return container_.read(provider);
  }

  // Side effects on change (a snack bar after a failed command, say), not a
  // refresh.
  template <class P>
  void listen(const P& provider,
              std::function<void(const typename P::State* previous, const typename P::State& next)> onValue,
              std::function<void(const std::exception_ptr&)> onError = {}) {
    listeners_.push_back(container_.listen(provider, std::move(onValue), std::move(onError)));
  }

  ProviderContainer& container() { return container_; }

 private:
  // A subscription and the last refresh that watched it.
  struct Watched {
    Subscription subscription;
    int round = 0;
  };

  void changed() {
    if (scheduled_) return;
    scheduled_ = true;
    postToUiThread([this, alive = lifetime_.token()] {
      if (alive.expired()) return;
      scheduled_ = false;
      ++round_;
      onChange_();
      // The refresh may have deleted the widget that holds this watcher.
      if (alive.expired()) return;
      std::erase_if(subscriptions_, [this](const auto& each) { return each.second.round != round_; });
    });
  }

  ProviderContainer& container_;
  std::function<void()> onChange_;
  std::map<const ProviderBase*, Watched> subscriptions_;
  int round_ = 0;
  std::vector<Subscription> listeners_;
  bool scheduled_ = false;
  Lifetime lifetime_;
};

}  // namespace vt
