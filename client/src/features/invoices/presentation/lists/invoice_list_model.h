#pragma once

#include <QAbstractListModel>
#include <QList>
#include <vector>

#include "features/invoices/domain/invoice.h"
#include "features/invoices/presentation/lists/invoice_list_filter.h"

namespace vt {

// The invoices of a list that pass its filters, as rows of a model: a view
// draws only the rows in sight, however long the list. Filtering runs over
// plain values with case-folded keys prepared once per invoice, never over
// widgets.
class InvoiceListModel : public QAbstractListModel {
  Q_OBJECT

 public:
  explicit InvoiceListModel(QObject* parent = nullptr);

  // The list in the order shown.
  void setInvoices(QList<Invoice> invoices);
  void setQuery(const InvoiceListQuery& query);
  const QList<Invoice>& invoices() const { return invoices_; }

  int rowCount(const QModelIndex& parent = {}) const override;
  // The display role gives the row's title (number · partner).
  QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
  const Invoice& invoiceAt(int row) const;

 private:
  void apply();

  QList<Invoice> invoices_;
  std::vector<InvoiceSearchKeys> keys_;
  std::vector<int> shown_;
  InvoiceListQuery query_;
};

}  // namespace vt
