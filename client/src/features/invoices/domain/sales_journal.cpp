/*
 * Sums posted sales into one row per day. `rows` filters with `counts`, groups pointers by day,
 * then adds up net and VAT by rate, gross and payments; `ratesIn` reads finished rows to tell
 * which rates occur. Nothing is kept between calls.
 */
#include "features/invoices/domain/sales_journal.h"

#include <algorithm>

#include "features/invoices/domain/settlements.h"
#include "platform/utils/money_format.h"

namespace vt {

// Rounded after subtracting, so binary residue does not look like an open amount.
double SalesJournalRow::unpaid() const { return cents(gross - cash - other); }

bool SalesJournal::counts(const Invoice& invoice) {
  return invoice.kind == InvoiceKind::sale && invoice.posts();
}

std::vector<SalesJournalRow> SalesJournal::rows(const QList<Invoice>& invoices) {
  // Newest day first.
  std::map<QDate, std::vector<const Invoice*>, std::greater<>> byDay;
  for (const Invoice& invoice : invoices) {
    // Points into `invoices`, which must stay unchanged until the sums are done.
    if (counts(invoice)) byDay[invoice.date].push_back(&invoice);
  }

  std::vector<SalesJournalRow> result;
  result.reserve(byDay.size());
  for (const auto& [day, dayInvoices] : byDay) {
    SalesJournalRow row{.date = day, .count = static_cast<int>(dayInvoices.size())};
    double gross = 0.0;
    double cash = 0.0;
    double other = 0.0;
    for (const Invoice* invoice : dayInvoices) {
      for (const RateTotal& total : invoice->byRate()) {
        // A missing rate starts at 0. Rounding at each step keeps the sums on whole cents.
        row.netByRate[total.vatRate] = cents(row.netByRate[total.vatRate] + total.net);
        row.vatByRate[total.vatRate] = cents(row.vatByRate[total.vatRate] + total.vat);
      }
      gross += invoice->gross();
      for (const Payment& payment : invoice->payments) {
        // Settlements move no money, so they enter neither sum.
        if (isSettlement(payment)) continue;
        (payment.method == QStringLiteral("cash") ? cash : other) += payment.amount;
      }
    }
    row.gross = cents(gross);
    row.cash = cents(cash);
    row.other = cents(other);
    result.push_back(std::move(row));
  }
  return result;
}

std::vector<VatRate> SalesJournal::ratesIn(const std::vector<SalesJournalRow>& rows) {
  std::vector<VatRate> rates;
  for (VatRate vatRate : allVatRates()) {
    const bool present = std::any_of(rows.begin(), rows.end(), [&](const SalesJournalRow& row) {
      auto found = row.netByRate.find(vatRate);
      // A rate whose sales and credit notes cancel out, 50.00 and -50.00, is left out.
      return found != row.netByRate.end() && found->second != 0.0;
    });
    if (present) rates.push_back(vatRate);
  }
  return rates;
}

}  // namespace vt
