#pragma once

#include <QString>
#include <optional>

namespace vt {

// How serious a finding is. The declared order is the order of a check's
// result: errors first.
enum class IssueSeverity { error, warning, info };

// What a finding is about. The declared position keys the finding's message,
// legal basis and the screen that fixes it; the checks run in another order.
enum class IssueKind {
  vatOnUnregistered,
  vatThreshold,
  invoiceMissingBuyerId,
  companyMissingIds,
  inputVatNoVatNumber,
  reverseChargeMissing,
  belowMinimumWage,
  payrollNotPosted,
  rentWithholdingMissing,
  depreciationPending,
  duplicateSupplierInvoice,
  invoiceNumberGap,
  unbalancedEntry,
  invoiceInFuture,
  cashOver500,
  representationOverCap,
  weaponSaleReport,
  expiredBatch,
  presumptiveOverThreshold,
  nonResidentWithholding,
  rentalOverdue,
  vehicleMileage,
  taxInstalmentOverdue,
  presumptiveCorporation,
};

inline constexpr int kIssueKindCount = 24;

// One breach found in a company's books.
struct ComplianceIssue {
  IssueKind kind = IssueKind::companyMissingIds;
  IssueSeverity severity = IssueSeverity::warning;
  // An invoice number with a partner, an employee, a period, a year, a legal
  // form; empty for findings about the company as a whole.
  QString detail{};
  std::optional<double> amount{};
  // For the kinds that count things.
  qint64 count = 0;

  bool operator==(const ComplianceIssue&) const = default;
};

}  // namespace vt
