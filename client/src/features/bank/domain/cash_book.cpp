/*
 * Builds the till book: cash payments on invoices and till movements merged in date order, with a
 * running balance. Both sources are first gathered as entries holding a signed amount and a
 * function that makes the finished row. The entries are then sorted, and a last pass splits each
 * amount into money in or out and carries the balance forward. The balance depends on every
 * earlier entry, so no row can be made before the sort.
 */
#include "features/bank/domain/cash_book.h"

#include <QDateTime>
#include <algorithm>
#include <functional>

#include "platform/utils/money_format.h"

namespace vt {

namespace {

const QString kTill = QStringLiteral("Arkë");

// A row waiting for its balance. The sign of signedAmount gives the direction, positive being
// money into the till; order only decides between entries of the same date.
struct Entry {
  QDate date;
  QDateTime order;
  double signedAmount;
  std::function<CashBookRow(double moneyIn, double moneyOut, double balance)> make;
};

}  // namespace

QList<CashBookRow> CashBook::rows(const QList<Invoice>& invoices, const QList<CashMovement>& movements,
                                  double openingBalance) {
  std::vector<Entry> entries;
  for (const Invoice& invoice : invoices) {
    // What the till account holds: a cancelled document's payments stay
    // posted, a summary invoice's restate its till sales'.
    if (!invoice.paymentsPost()) continue;
    const bool sale = invoice.kind == InvoiceKind::sale;
    for (const Payment& payment : invoice.payments) {
      if (payment.method != QLatin1String("cash")) continue;
      // A negative payment is labelled a refund whatever the kind of invoice, so this test has to
      // come before the one for a sale.
      const QString label = payment.amount < 0 ? QStringLiteral("Kthim")
                            : sale             ? QStringLiteral("Arkëtim")
                                               : QStringLiteral("Pagesë");
      // The sign flips for anything but a sale: 50 on a sale is 50 in, 30 on a purchase is 30 out,
      // and -20 on a sale is 20 out. Payments are ordered at the start of their day, which puts
      // them before movements created later that day. The lambda captures the invoice by value, so
      // the row doesn't depend on the loop variable.
      entries.push_back({payment.date, payment.date.startOfDay(), sale ? payment.amount : -payment.amount,
                         [invoice, date = payment.date, label](double in, double out, double balance) {
                           return CashBookRow{.date = date,
                                              .transaction = label,
                                              .subject = invoice.partnerName,
                                              .reference = invoice.number,
                                              .paidVia = kTill,
                                              .cashier = invoice.cashier,
                                              .moneyIn = in,
                                              .moneyOut = out,
                                              .balance = balance,
                                              .invoiceId = invoice.id};
                         }});
    }
  }
  for (const CashMovement& movement : movements) {
    const double amount = static_cast<double>(movement.amount) / 100.0;
    // A movement without a creation time falls back to the start of its day and so ties with that
    // day's payments.
    entries.push_back({movement.date, movement.createdAt.value_or(movement.date.startOfDay()),
                       movement.isIn() ? amount : -amount, [movement](double in, double out, double balance) {
                         return CashBookRow{.date = movement.date,
                                            .transaction = movement.isIn() ? QStringLiteral("Depozitë")
                                                                           : QStringLiteral("Tërheqje"),
                                            .subject = movement.description,
                                            .paidVia = kTill,
                                            .cashier = movement.cashier,
                                            .moneyIn = in,
                                            .moneyOut = out,
                                            .balance = balance,
                                            .movementId = movement.id};
                       }});
  }
  // Date comes first, so a movement entered days later still stands under its own date. The sort
  // is stable: on a full tie, entries keep the order they were gathered in, payments before
  // movements.
  std::stable_sort(entries.begin(), entries.end(), [](const Entry& a, const Entry& b) {
    return a.date != b.date ? a.date < b.date : a.order < b.order;
  });
  QList<CashBookRow> rows;
  rows.reserve(static_cast<qsizetype>(entries.size()));
  double balance = openingBalance;
  for (const Entry& entry : entries) {
    const double in = entry.signedAmount > 0 ? entry.signedAmount : 0;
    const double out = entry.signedAmount < 0 ? -entry.signedAmount : 0;
    // From an opening balance of 100, 50 in gives 150 and then 30 out gives 120. The result of
    // cents is what the next row starts from, so each balance follows from the one shown above it.
    balance = cents(balance + in - out);
    rows.append(entry.make(in, out, balance));
  }
  return rows;
}

}  // namespace vt
