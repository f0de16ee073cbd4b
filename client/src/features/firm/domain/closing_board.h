#pragma once

#include <QList>
#include <QString>
#include <optional>

#include "features/books/domain/atk_book.h"
#include "features/companies/domain/company.h"
#include "features/declarations/domain/declaration.h"
#include "features/firm/domain/period_closing.h"
#include "features/payroll/domain/employee.h"
#include "features/payroll/domain/payslip.h"

namespace vt {

// One client's row of the month-end board: what its month needs and how far
// it has gone, from its stored record joined with the evidence on file.
struct CompanyClosing {
  Company company{};
  QString period{};
  bool vatNeeded = false;
  bool payrollNeeded = false;
  bool booksDone = false;
  bool vatDone = false;
  bool payrollDone = false;
  bool submittedDone = false;
  ClosingStage stage = ClosingStage::processing;
  std::optional<PeriodClosing> record{};

  // Books and submission, plus VAT and payroll where needed: 2 to 4.
  int steps() const;
  // A step that is not needed never counts, whatever its flag.
  int done() const;
  bool isComplete() const { return done() == steps(); }
  bool isStarted() const { return done() > 0; }
};

struct ClosingBoardInput {
  QList<AtkBook> books{};
  QList<PeriodClosing> closings{};
  QList<Company> companies{};
  QList<Declaration> declarations{};
  QList<Employee> employees{};
  QList<Payslip> payslips{};
  QString period{};
};

// The board of one month: one row per company, by name in character-code
// order. Computed afresh from the lists; nothing in it is stored.
struct ClosingBoard {
  QList<CompanyClosing> closings{};

  static ClosingBoard build(const ClosingBoardInput& input);

  int steps() const;
  int done() const;
  // done ÷ steps; 0 with no steps.
  double fraction() const;
  int booksDone() const;
  int vatNeeded() const;
  int vatDone() const;
  int payrollNeeded() const;
  int payrollDone() const;
  int submittedDone() const;
  QList<CompanyClosing> inStage(ClosingStage stage) const;
};

}  // namespace vt
