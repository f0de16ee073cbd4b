#pragma once

#include <QDate>
#include <QList>
#include <QString>
#include <vector>

#include "features/invoices/domain/invoice.h"

namespace vt {

// Gathering a customer's till sales of a period into one summary invoice.
class SummaryInvoice {
 public:
  // The customer's till sales of the days `from` to `to`, both included, that
  // no summary invoice holds yet, oldest first (sales of one day keep their
  // list order).
  static std::vector<Invoice> candidates(const QList<Invoice>& invoices, const QDate& from, const QString& partnerId,
                                         const QDate& to);

  // The sources' lines merged by item (or, without an item, by description
  // regardless of case and surrounding blanks), unit price to four decimals,
  // discount to two decimals and VAT rate. A merged line is the first line of
  // its kind, with a new id, the summed quantity and no batch, serial, category
  // or expiry; lines come in the order their kind first appeared.
  static std::vector<InvoiceLine> aggregate(const std::vector<Invoice>& sources);

  // The summary invoice of the sources, not stored: dated and due on `to`, its
  // lines merged, and one cash payment of what the sources were paid, at most
  // the merged gross.
  static Invoice build(const std::vector<Invoice>& sources, const QDate& from, const QString& id, const QString& number,
                       const QString& partnerId, const QString& partnerName, const QDate& to);

  // The source as it is stored once `summaryId` holds it.
  static Invoice markGathered(const Invoice& source, const QString& summaryId);
};

}  // namespace vt
