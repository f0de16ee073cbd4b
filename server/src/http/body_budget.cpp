/*
 * Requests on several threads share one atomic byte count: take() adds a share by
 * compare-and-swap, and the Hold it fills subtracts the same share once.
 */
#include "http/body_budget.h"

#include <utility>

namespace vts {

BodyBudget::Hold& BodyBudget::Hold::operator=(Hold&& other) noexcept {
  if (this != &other) {
    release();
    budget_ = std::move(other.budget_);
    bytes_ = other.bytes_;
  }
  return *this;
}

void BodyBudget::Hold::release() {
  if (budget_) std::exchange(budget_, nullptr)->used_.fetch_sub(bytes_);
}

std::shared_ptr<BodyBudget> BodyBudget::make(std::uint64_t bytes) {
  return std::shared_ptr<BodyBudget>(new BodyBudget(bytes));
}

bool BodyBudget::take(std::uint64_t bytes, Hold& hold) {
  hold.release();
  std::uint64_t used = used_.load();
  do {
    // Subtracting from the total avoids overflow in a sum: with total 100 and used 70, 30 fits and
    // 31 does not.
    if (bytes > total_ || used > total_ - bytes) return false;
  } while (!used_.compare_exchange_weak(used, used + bytes));
  hold = Hold(shared_from_this(), bytes);
  return true;
}

}  // namespace vts
