/*
 * Keeps the full list in rows_ and, in shown_, the positions of the invoices that pass the query.
 * New rows and new queries both end in apply(), which filters everything again and resets the
 * model.
 */
#include "features/invoices/presentation/lists/invoice_list_model.h"

#include <utility>

namespace vt {

InvoiceListModel::InvoiceListModel(QObject* parent) : QAbstractListModel(parent) {}

void InvoiceListModel::setInvoices(QList<Invoice> invoices) { setRows(invoiceListRows(std::move(invoices))); }

void InvoiceListModel::setRows(InvoiceListRows rows) {
  rows_ = std::move(rows);
  apply();
}

void InvoiceListModel::setQuery(const InvoiceListQuery& query) {
  query_ = query;
  apply();
}

void InvoiceListModel::apply() {
  // The prepared query takes the current time here, so overdue is judged as of this run and stays
  // so until the next one.
  const PreparedQuery prepared(query_);
  std::vector<int> shown;
  shown.reserve(rows_.keys.size());
  for (int i = 0; i < rows_.invoices.size(); ++i)
    if (prepared.passes(rows_.invoices[i], rows_.keys[static_cast<size_t>(i)])) shown.push_back(i);
  beginResetModel();
  shown_ = std::move(shown);
  endResetModel();
}

int InvoiceListModel::rowCount(const QModelIndex& parent) const {
  return parent.isValid() ? 0 : static_cast<int>(shown_.size());
}

QVariant InvoiceListModel::data(const QModelIndex& index, int role) const {
  if (!index.isValid() || index.row() >= rowCount() || role != Qt::DisplayRole) return {};
  const Invoice& invoice = invoiceAt(index.row());
  return invoice.number + QStringLiteral(" · ") + invoice.partnerName;
}

// Maps a shown row to its invoice: with shown_ holding 1 and 3, row 1 is invoices[3]. The row is
// not checked, so callers compare it with rowCount() first.
const Invoice& InvoiceListModel::invoiceAt(int row) const { return rows_.invoices[shown_[static_cast<size_t>(row)]]; }

}  // namespace vt
