/*
 * Gives out reading places under one mutex: the constructor takes the company's place and a share
 * for its firm or records a refusal, and the destructor gives both back only if none was recorded.
 */
#include "functions/read_slots.h"

namespace vts {

ReadSlots::Slot::Slot(ReadSlots& slots, std::string firm, std::string company, int total)
    : slots_(slots), firm_(std::move(firm)), company_(std::move(company)) {
  const std::lock_guard lock(slots_.mutex_);
  if (slots_.companies_.contains(company_)) {
    refusal_ = Refusal::company;
    return;
  }
  switch (slots_.shares_.take(firm_, total)) {
    case FirmShares::Refusal::full: refusal_ = Refusal::full; return;
    case FirmShares::Refusal::firm: refusal_ = Refusal::firm; return;
    case FirmShares::Refusal::none: break;
  }
  // Marked last, so a refusal by the shares leaves no company busy.
  slots_.companies_.insert(company_);
}

ReadSlots::Slot::~Slot() {
  if (refusal_ != Refusal::none) return;
  const std::lock_guard lock(slots_.mutex_);
  slots_.companies_.erase(company_);
  slots_.shares_.give(firm_);
}

}  // namespace vts
