#pragma once

#include "features/firm/domain/closing_board.h"

// The records of the office board's benchmark: 500 clients with 24 months of
// declarations, books, payslips of 3,000 employees and closing records.

namespace vt::bench {

constexpr int kCompanies = 500;
constexpr int kMonths = 24;
constexpr int kEmployees = 3000;

ClosingBoardInput records();
// Every record filed under its company: the least a board must read.
int floorOf(const ClosingBoardInput& in);
// The same records, the month being closed today their last.
ClosingBoardInput liveRecords();

}  // namespace vt::bench
