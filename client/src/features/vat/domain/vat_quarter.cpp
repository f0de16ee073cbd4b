/*
 * Works out quarter and deadline dates, and picks or sums posted invoices by date. A quarter is
 * passed around as its first day, which lastQuarter returns and lastDay, key and invoicesIn take
 * without checking.
 */
#include "features/vat/domain/vat_quarter.h"

namespace vt {

QDate VatQuarter::returnDeadline(const QDate& month) {
  // Adding a month to the 1st carries December into January of the next year.
  const QDate next = QDate(month.year(), month.month(), 1).addMonths(1);
  return {next.year(), next.month(), 20};
}

QDate VatQuarter::lastQuarter(const QDate& today) {
  // Integer division finds the quarter's first month: August gives 7 / 3 * 3 + 1 = 7, so the
  // result is 1 April.
  const QDate current(today.year(), (today.month() - 1) / 3 * 3 + 1, 1);
  return current.addMonths(-3);
}

QDate VatQuarter::lastDay(const QDate& first) { return first.addMonths(3).addDays(-1); }

QString VatQuarter::key(const QDate& first) {
  return QStringLiteral("T%1-%2").arg((first.month() - 1) / 3 + 1).arg(first.year());
}

QList<Invoice> VatQuarter::invoicesIn(const QList<Invoice>& invoices, const QDate& first, InvoiceKind kind) {
  const QDate last = lastDay(first);
  QList<Invoice> result;
  for (const Invoice& invoice : invoices) {
    if (invoice.kind == kind && invoice.posts() && invoice.date >= first && invoice.date <= last) {
      result.append(invoice);
    }
  }
  return result;
}

double VatQuarter::turnover(const QList<Invoice>& invoices, int year) {
  double sum = 0;
  for (const Invoice& invoice : invoices) {
    if (invoice.kind == InvoiceKind::sale && invoice.posts() && invoice.date.year() == year) sum += invoice.net();
  }
  return sum;
}

}  // namespace vt
