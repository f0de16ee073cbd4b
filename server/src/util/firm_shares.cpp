#include "util/firm_shares.h"

#include <algorithm>

namespace vts {

namespace {

int shareAmong(int total, std::size_t firms) { return std::max(1, total / (static_cast<int>(firms) + 1)); }

}  // namespace

int FirmShares::largestShare(int total) { return shareAmong(total, 1); }

int FirmShares::noFirmPlaces(int total) { return std::max(1, total / 4); }

FirmShares::Refusal FirmShares::take(const std::string& firm, int total) {
  const auto holding = firms_.find(firm);
  const int held = holding == firms_.end() ? 0 : holding->second;
  const std::size_t firms = firms_.size() + (held == 0 ? 1 : 0);
  if (held_ >= total) return Refusal::full;
  if (held >= shareAmong(total, firms)) return Refusal::firm;
  // The places open to callers of no firm are all taken.
  if (firm == kNoFirm && held >= noFirmPlaces(total)) return Refusal::full;
  ++firms_[firm];
  ++held_;
  return Refusal::none;
}

void FirmShares::give(const std::string& firm) {
  if (const auto found = firms_.find(firm); found != firms_.end() && --found->second == 0) firms_.erase(found);
  --held_;
}

}  // namespace vts
