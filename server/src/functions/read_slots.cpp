#include "functions/read_slots.h"

#include <algorithm>

namespace vts {

namespace {

int shareAmong(int total, std::size_t firms) { return std::max(1, total / (static_cast<int>(firms) + 1)); }

}  // namespace

int ReadSlots::largestShare(int total) { return shareAmong(total, 1); }

ReadSlots::Slot::Slot(ReadSlots& slots, std::string firm, std::string company, int total)
    : slots_(slots), firm_(std::move(firm)), company_(std::move(company)) {
  const std::lock_guard lock(slots_.mutex_);
  const auto reading = slots_.firms_.find(firm_);
  const int held = reading == slots_.firms_.end() ? 0 : reading->second;
  const std::size_t firms = slots_.firms_.size() + (held == 0 ? 1 : 0);
  if (slots_.companies_.contains(company_)) refusal_ = Refusal::company;
  else if (slots_.held_ >= total) refusal_ = Refusal::full;
  else if (held >= shareAmong(total, firms)) refusal_ = Refusal::firm;
  if (refusal_ != Refusal::none) return;
  slots_.companies_.insert(company_);
  ++slots_.firms_[firm_];
  ++slots_.held_;
}

ReadSlots::Slot::~Slot() {
  if (refusal_ != Refusal::none) return;
  const std::lock_guard lock(slots_.mutex_);
  slots_.companies_.erase(company_);
  if (const auto found = slots_.firms_.find(firm_); found != slots_.firms_.end() && --found->second == 0) {
    slots_.firms_.erase(found);
  }
  --slots_.held_;
}

}  // namespace vts
