#pragma once

#include <optional>

#include "features/compliance/data/list_gate.h"
#include "features/compliance/domain/compliance_checks.h"

namespace vt {

// The selected company and the lists the book check reads, through the gate:
// assets, employees, invoices, journal, partners, payslips, rentals, rents and
// tax agreements. No company: the inputs are empty and nothing is watched but
// the selection.
struct BookSources {
  std::optional<Company> company{};
  ComplianceInputs inputs{};
};

BookSources watchBookSources(Watcher& watcher, ListGate& gate);

}  // namespace vt
