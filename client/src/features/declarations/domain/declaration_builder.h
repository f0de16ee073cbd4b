#pragma once

#include <QDateTime>
#include <QList>
#include <stdexcept>

#include "features/companies/domain/company.h"
#include "features/declarations/domain/declaration.h"
#include "features/invoices/domain/invoice.h"
#include "features/ledger/domain/balances.h"
#include "features/payroll/domain/employee.h"
#include "features/payroll/domain/payslip.h"
#include "features/rent/domain/rent.h"

namespace vt {

// A period no form has: a year outside 1900 to 9999 or a month outside 1 to
// 12.
class InvalidPeriod : public std::invalid_argument {
 public:
  InvalidPeriod(int year, int month);
};

// Prepares the seven tax forms of a company from its own records. The lists
// may hold the rows of many companies (the office-wide lists); only the
// company's own count. Pure: storing is the caller's.
class DeclarationBuilder {
 public:
  struct Input {
    Balances balances{};
    Company company{};
    QList<Employee> employees{};
    QList<Invoice> invoices{};
    QList<Payslip> payslips{};
    QList<RentContract> rents{};
    DeclarationType type = DeclarationType::wm;
    int year = 0;
    // 1 to 12; quarterly forms take the quarter that holds it.
    int month = 1;
    // Only the box "Deklaratë me zero" with 0.
    bool zero = false;
    // WM: the active employees with no wages.
    bool zeroWages = false;
    // The IL rate as a fraction.
    double presumptiveRate = 0.09;
    // The creation time; now when absent.
    std::optional<QDateTime> now{};
  };

  // A draft of the form for the period. Throws InvalidPeriod for a period
  // no form has; fails in no other way.
  static Declaration build(const Input& input);
  // The period key: 2025-03 for monthly forms, 2025-T1 for quarterly ones,
  // 2025 for annual ones. Throws InvalidPeriod like build.
  static QString periodKey(DeclarationType type, int year, int month);
  // Whether the form concerns the company at all.
  static bool applies(DeclarationType type, const Company& company, bool hasEmployees, bool hasRent);

  // The least presumptive tax of a quarter.
  static constexpr double kMinimumPresumptiveTax = 37.5;
};

}  // namespace vt
