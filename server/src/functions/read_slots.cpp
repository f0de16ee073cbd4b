#include "functions/read_slots.h"

namespace vts {

ReadSlots::Slot::Slot(ReadSlots& slots, std::string company, int total)
    : slots_(slots), company_(std::move(company)) {
  const std::lock_guard lock(slots_.mutex_);
  if (slots_.reading_.contains(company_)) refusal_ = Refusal::company;
  else if (slots_.reading_.size() >= static_cast<std::size_t>(total)) refusal_ = Refusal::full;
  else slots_.reading_.insert(company_);
}

ReadSlots::Slot::~Slot() {
  if (refusal_ != Refusal::none) return;
  const std::lock_guard lock(slots_.mutex_);
  slots_.reading_.erase(company_);
}

}  // namespace vts
