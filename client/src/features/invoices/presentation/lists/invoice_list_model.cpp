#include "features/invoices/presentation/lists/invoice_list_model.h"

namespace vt {

InvoiceListModel::InvoiceListModel(QObject* parent) : QAbstractListModel(parent) {}

void InvoiceListModel::setInvoices(QList<Invoice> invoices) {
  invoices_ = std::move(invoices);
  keys_.clear();
  keys_.reserve(static_cast<size_t>(invoices_.size()));
  for (const Invoice& invoice : invoices_) keys_.push_back(searchKeysOf(invoice));
  apply();
}

void InvoiceListModel::setQuery(const InvoiceListQuery& query) {
  query_ = query;
  apply();
}

void InvoiceListModel::apply() {
  const PreparedQuery prepared(query_);
  std::vector<int> shown;
  shown.reserve(keys_.size());
  for (int i = 0; i < invoices_.size(); ++i)
    if (prepared.passes(invoices_[i], keys_[static_cast<size_t>(i)])) shown.push_back(i);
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

const Invoice& InvoiceListModel::invoiceAt(int row) const { return invoices_[shown_[static_cast<size_t>(row)]]; }

}  // namespace vt
