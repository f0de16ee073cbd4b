#pragma once

#include <QDateTime>
#include <QList>

#include "features/assets/domain/fixed_asset.h"
#include "features/companies/domain/company.h"
#include "features/compliance/domain/compliance_issue.h"
#include "features/deadlines/domain/tax_agreement.h"
#include "features/invoices/domain/invoice.h"
#include "features/ledger/domain/journal_entry.h"
#include "features/partners/domain/partner.h"
#include "features/payroll/domain/employee.h"
#include "features/payroll/domain/payslip.h"
#include "features/rent/domain/rent.h"
#include "features/rentacar/domain/vehicle_rental.h"

namespace vt {

// What the checks read: one company and its lists, each the current value of
// its stream (an empty list while the stream has delivered none).
struct ComplianceInputs {
  QList<FixedAsset> assets{};
  Company company{};
  QList<Employee> employees{};
  // Both kinds, every status.
  QList<Invoice> invoices{};
  QList<JournalEntry> journal{};
  QList<Partner> partners{};
  QList<Payslip> payslips{};
  QList<VehicleRental> rentals{};
  QList<RentContract> rents{};
  QList<TaxAgreement> agreements{};
};

// The book check: 24 rules of tax, accounting, labour and trade law run over a
// company's records. Nothing is stored; every run starts from its inputs.
class ComplianceChecks {
 public:
  // Every finding, errors first, then warnings, then notes; within one
  // severity in the order the rules produced them. `now` is the one reading
  // of the clock the whole run uses.
  static QList<ComplianceIssue> run(const ComplianceInputs& inputs,
                                    const QDateTime& now = QDateTime::currentDateTime());
};

// One series of sales numbers: the text before the final run of digits.
struct NumberGap {
  QString prefix{};
  // All missing numbers between the smallest and the largest.
  qint64 missing = 0;
  // The first five of them, ascending.
  QList<qint64> firstMissing{};

  bool operator==(const NumberGap&) const = default;
};

// The gaps of each number series among `numbers`, in the order each prefix is
// first met. A number that does not end in a digit, or whose final run of
// digits is longer than 18, belongs to no series. The count is worked out
// from the span and the distinct values, so a stray huge number costs nothing.
QList<NumberGap> numberGaps(const QList<QString>& numbers);

}  // namespace vt
