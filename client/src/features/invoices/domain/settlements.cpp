/*
 * Works out which open documents settle each other and returns the payments to record, leaving the
 * caller's list unchanged. Both functions filter with `settles`, sort by `oldestDueFirst` and
 * build payments through `settlement`. Credits work on copies that take up payments as pairs are
 * found, so later pairs see what is left; offsets keep a running remainder instead.
 */
#include "features/invoices/domain/settlements.h"

#include <QUuid>
#include <algorithm>
#include <cmath>

#include "platform/utils/money_format.h"

namespace vt {
namespace {

// Half a cent: 0.004 outstanding counts as settled, 0.01 as open.
constexpr double kTolerance = 0.005;

// A version 5 UUID is a hash of the namespace and the key, so the same key gives the same
// identifier on each run. Changing the namespace or the form of a key would change identifiers
// already given out.
QString settlementId(const QString& key) {
  static const QUuid space(QStringLiteral("3c8e51a4-7d20-4b6f-a1e9-5f0d2b7c9e84"));
  return QUuid::createUuidV5(space, key).toString(QUuid::WithoutBraces);
}

QDate dueOf(const Invoice& invoice) { return invoice.dueDate.isValid() ? invoice.dueDate : invoice.date; }

// Oldest due first, then by day and number, so the order never depends on
// how the list came.
void oldestDueFirst(std::vector<Invoice*>& documents) {
  std::sort(documents.begin(), documents.end(), [](const Invoice* a, const Invoice* b) {
    if (dueOf(*a) != dueOf(*b)) return dueOf(*a) < dueOf(*b);
    if (a->date != b->date) return a->date < b->date;
    return a->number < b->number;
  });
}

Payment settlement(const QString& key, QDate date, double amount, QLatin1StringView method,
                   const QString& reference) {
  return Payment{.id = settlementId(key),
                 .date = date,
                 .amount = cents(amount),
                 .method = QString(method),
                 .bankAccountId = std::nullopt,
                 .reference = reference};
}

}  // namespace

bool settles(const Invoice& invoice) {
  return invoice.posts() && isOpen(invoice.derivedStatus()) && std::abs(invoice.outstanding()) > kTolerance;
}

std::vector<Settlement> creditSettlements(const QList<Invoice>& invoices, const QString& companyId,
                                          const QString& partnerId) {
  // Copies, so the payments added below lower what is outstanding here and not in the caller's
  // list. The list must be full before pointers into it are taken, as a later append could move
  // its elements.
  QList<Invoice> open;
  for (const Invoice& invoice : invoices)
    if (invoice.companyId == companyId && settles(invoice)) open.append(invoice);
  std::vector<Invoice*> credits;
  for (Invoice& invoice : open)
    if (invoice.outstanding() < 0 && (invoice.returnOf || (!partnerId.isEmpty() && invoice.partnerId == partnerId)))
      credits.push_back(&invoice);
  oldestDueFirst(credits);

  std::vector<Settlement> found;
  for (Invoice* credit : credits) {
    std::vector<Invoice*> owing;
    for (Invoice& invoice : open) {
      // Gathered anew for each credit, so invoices that an earlier credit used up drop out.
      if (invoice.kind != credit->kind || invoice.outstanding() <= kTolerance) continue;
      const bool source = credit->returnOf && *credit->returnOf == invoice.id;
      if (source || (!partnerId.isEmpty() && invoice.partnerId == partnerId && credit->partnerId == partnerId))
        owing.push_back(&invoice);
    }
    oldestDueFirst(owing);
    // Moves the source invoice to the front and keeps the due order of the rest.
    std::stable_partition(owing.begin(), owing.end(),
                          [&](const Invoice* invoice) { return credit->returnOf == invoice->id; });
    for (Invoice* invoice : owing) {
      // A credit of -100 against invoices of 60 and 80 takes 60, then 40.
      const double amount = std::min(invoice->outstanding(), -credit->outstanding());
      // The invoices here have more than the tolerance outstanding, so a smaller amount means the
      // credit is used up.
      if (amount <= kTolerance) break;
      const QDate day = std::max(invoice->date, credit->date);
      const QString key = credit->id + u':' + invoice->id;
      Payment onInvoice =
          settlement(key + QStringLiteral(":invoice"), day, amount, kCreditSettlement, credit->number);
      Payment onCredit =
          settlement(key + QStringLiteral(":credit"), day, -amount, kCreditSettlement, invoice->number);
      invoice->payments.push_back(onInvoice);
      credit->payments.push_back(onCredit);
      found.push_back({invoice->id, std::move(onInvoice)});
      found.push_back({credit->id, std::move(onCredit)});
    }
  }
  return found;
}

std::vector<Settlement> offsetSettlements(const QList<Invoice>& invoices, const QString& companyId,
                                          const QString& partnerId, double amount, const QDate& date,
                                          const QString& entryId) {
  std::vector<Settlement> found;
  if (partnerId.isEmpty()) return found;
  QList<Invoice> open;
  for (const Invoice& invoice : invoices)
    if (invoice.companyId == companyId && invoice.partnerId == partnerId && settles(invoice) &&
        invoice.outstanding() > 0)
      open.append(invoice);
  for (const InvoiceKind kind : {InvoiceKind::sale, InvoiceKind::purchase}) {
    std::vector<Invoice*> side;
    for (Invoice& invoice : open)
      if (invoice.kind == kind) side.push_back(&invoice);
    oldestDueFirst(side);
    // Each side starts from the full amount: with 100, sales of 70 and 50 take 70 and 30, and
    // purchases may take another 100.
    double left = cents(amount);
    for (Invoice* invoice : side) {
      const double taken = cents(std::min(left, invoice->outstanding()));
      if (taken <= kTolerance) break;
      found.push_back({invoice->id, settlement(QStringLiteral("offset:") + entryId + u':' + invoice->id, date, taken,
                                               kOffsetSettlement, QString())});
      left = cents(left - taken);
    }
  }
  return found;
}

}  // namespace vt
