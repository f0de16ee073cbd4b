#pragma once

#include <QDate>
#include <QList>
#include <QString>

#include "features/invoices/domain/invoice.h"

namespace vt {

// A bought batch with its expiry date, and the calendar days from today to
// that date (negative once expired).
struct ExpiringBatch {
  Invoice invoice;
  InvoiceLine line;
  int daysLeft = 0;

  // Invoice id ":" line id: how a checked batch is remembered.
  QString key() const { return invoice.id + u':' + line.id; }
};

class Expiry {
 public:
  // The lines of purchases (neither draft nor cancelled) whose expiry date
  // is at most 90 calendar days after `today`, expired ones however old,
  // soonest first.
  static QList<ExpiringBatch> alerts(const QList<Invoice>& invoices, const QDate& today);
};

}  // namespace vt
