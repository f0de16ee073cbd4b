#pragma once

#include <QDate>
#include <QDateTime>
#include <QList>
#include <QString>
#include <optional>
#include <vector>

#include "features/invoices/domain/invoice.h"

namespace vt {

// The status chips of an invoice list, in chip order.
enum class InvoiceFilter { all, open, overdue, paid, draft };

// The seven values of the column filter bar.
struct ColumnFilterValues {
  QString number{};
  std::optional<QString> partnerId{};
  std::optional<QDate> from{};
  std::optional<QDate> to{};
  std::optional<double> amountFrom{};
  std::optional<double> amountTo{};
  QString enteredBy{};

  bool operator==(const ColumnFilterValues&) const = default;
};

// Everything an invoice list filters by.
struct InvoiceListQuery {
  InvoiceFilter status = InvoiceFilter::all;
  // Lower-cased but not trimmed when matched: a blank finds numbers with a blank.
  QString search{};
  ColumnFilterValues columns{};
  std::optional<DocType> docType{};
};

// The invoices of `kind`, newest invoice date first.
QList<Invoice> invoicesOfKind(const QList<Invoice>& invoices, InvoiceKind kind);

// The outstanding money of the issued and partly paid invoices.
double outstandingOf(const QList<Invoice>& invoices);

// Whether the invoice passes every filter of the query at `now`.
bool passesQuery(const Invoice& invoice, const InvoiceListQuery& query,
                 const QDateTime& now = QDateTime::currentDateTime());

// An amount bound as the bar's amount fields set it: nothing for a blank
// text, else the amount read (0 for a text that is no number).
std::optional<double> amountBound(const QString& text);

// The lower-cased texts that search and the number filter look in, worked
// out once per invoice so that filtering a long list does no case folding of
// its own.
struct InvoiceSearchKeys {
  QString number;
  QString partner;
  QString supplierNumber;
  QString createdBy;
};
InvoiceSearchKeys searchKeysOf(const Invoice& invoice);

// passesQuery with the keys worked out beforehand; `search`, `number` and
// `enteredBy` already lower-cased (and the last two trimmed).
struct PreparedQuery {
  explicit PreparedQuery(const InvoiceListQuery& query, const QDateTime& now = QDateTime::currentDateTime());
  bool passes(const Invoice& invoice, const InvoiceSearchKeys& keys) const;

  InvoiceListQuery query;
  QString search;
  QString number;
  QString enteredBy;
  QDateTime now;
};

}  // namespace vt
