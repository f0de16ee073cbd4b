#pragma once

#include <optional>

#include "features/compliance/data/list_gate.h"
#include "features/home/domain/dashboard_figures.h"

namespace vt {

// The selected company and everything its dashboard reads, through the gate:
// the book check's lists, the balances, coupons, items, the firm's
// declarations, and the owner view and client profile.
struct DashboardSources {
  std::optional<Company> company{};
  DashboardInputs inputs{};
};

DashboardSources watchDashboardSources(Watcher& watcher, ListGate& gate);

}  // namespace vt
