#pragma once

#include <chrono>
#include <functional>
#include <optional>

#include "platform/data/supabase_watch.h"

namespace vt::test {

// A timer whose time moves only when the test says so.
class SteppedTimer : public WatchTimer {
 public:
  explicit SteppedTimer(std::chrono::steady_clock::time_point& now) : now_(now) {}
  std::chrono::steady_clock::time_point now() const override { return now_; }
  void start(std::chrono::milliseconds delay, std::function<void()> due) override {
    dueAt_ = now_ + delay;
    due_ = std::move(due);
  }
  void stop() override { dueAt_.reset(); }
  // Fires when the time has come.
  void check() {
    if (dueAt_ && *dueAt_ <= now_) {
      dueAt_.reset();
      due_();
    }
  }

 private:
  std::chrono::steady_clock::time_point& now_;
  std::optional<std::chrono::steady_clock::time_point> dueAt_;
  std::function<void()> due_;
};

}  // namespace vt::test
