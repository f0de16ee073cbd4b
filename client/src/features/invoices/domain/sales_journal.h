#pragma once

#include <QDate>
#include <QList>
#include <map>
#include <vector>

#include "features/invoices/domain/invoice.h"
#include "features/tax/domain/vat_rate.h"

namespace vt {

// One day of the sales journal. Amounts are euros rounded to cents.
struct SalesJournalRow {
  QDate date{};
  // The invoices of the day that count.
  int count = 0;
  std::map<VatRate, double> netByRate{};
  std::map<VatRate, double> vatByRate{};
  double gross = 0.0;
  // Payments with method "cash".
  double cash = 0.0;
  // Payments with any other method.
  double other = 0.0;

  // Gross less every payment; negative when overpaid.
  double unpaid() const;

  bool operator==(const SalesJournalRow&) const = default;
};

// A company's posted sales summed day by day.
class SalesJournal {
 public:
  // A sale the ledger posts (Invoice::posts): delivery notes, summary
  // invoices and pro formas never count.
  static bool counts(const Invoice& invoice);

  // One row per day with counting invoices, newest day first. An invoice's
  // payments all belong to its own day, whatever their dates.
  static std::vector<SalesJournalRow> rows(const QList<Invoice>& invoices);

  // The rates with a non-zero net in some row, in the order standard, reduced,
  // zero, exempt.
  static std::vector<VatRate> ratesIn(const std::vector<SalesJournalRow>& rows);
};

}  // namespace vt
