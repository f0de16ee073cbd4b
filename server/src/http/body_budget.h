#pragma once

#include <atomic>
#include <cstdint>
#include <memory>

namespace vts {

// The bytes of all request bodies being read or held at once, against one
// budget: a request whose body would pass it is refused before any of it is
// read. Shared by the I/O threads.
class BodyBudget : public std::enable_shared_from_this<BodyBudget> {
 public:
  // A body's share of the budget, given back when destroyed or released.
  class Hold {
   public:
    Hold() = default;
    Hold(Hold&& other) noexcept : budget_(std::move(other.budget_)), bytes_(other.bytes_) {}
    Hold& operator=(Hold&& other) noexcept;
    ~Hold() { release(); }
    void release();

   private:
    friend class BodyBudget;
    Hold(std::shared_ptr<BodyBudget> budget, std::uint64_t bytes) : budget_(std::move(budget)), bytes_(bytes) {}
    std::shared_ptr<BodyBudget> budget_;
    std::uint64_t bytes_ = 0;
  };

  static std::shared_ptr<BodyBudget> make(std::uint64_t bytes);

  // Takes `bytes` from the budget; false when they do not fit.
  bool take(std::uint64_t bytes, Hold& hold);
  std::uint64_t used() const { return used_.load(); }

 private:
  explicit BodyBudget(std::uint64_t bytes) : total_(bytes) {}
  const std::uint64_t total_;
  std::atomic<std::uint64_t> used_{0};
};

}  // namespace vts
