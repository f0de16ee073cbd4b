#pragma once

#include <QDate>
#include <QList>
#include <QString>

#include "features/invoices/domain/invoice.h"

namespace vt {

// The dates of the VAT page: the return's deadline, the quarters of a
// company outside VAT and its turnover against the registration threshold.
struct VatQuarter {
  VatQuarter() = delete;

  // The 20th of the month after `month`'s.
  static QDate returnDeadline(const QDate& month);
  // The first day of the calendar quarter before `today`'s.
  static QDate lastQuarter(const QDate& today);
  // The last day of the quarter that starts on `first`.
  static QDate lastDay(const QDate& first);
  // "T" + quarter number + "-" + year, as in T1-2025.
  static QString key(const QDate& first);
  // The documents of `kind` the ledger posts (Invoice::posts) dated in the
  // quarter that starts on `first`, in list order.
  static QList<Invoice> invoicesIn(const QList<Invoice>& invoices, const QDate& first, InvoiceKind kind);
  // The net of the posted sales dated in `year`.
  static double turnover(const QList<Invoice>& invoices, int year);
  // Registration is mandatory above this turnover (strictly).
  static constexpr double threshold = 30000.0;
};

}  // namespace vt
