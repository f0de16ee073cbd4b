#pragma once

#include <QAbstractListModel>
#include <QList>
#include <vector>

#include "features/invoices/domain/invoice.h"
#include "features/invoices/presentation/lists/invoice_list_filter.h"
#include "features/invoices/presentation/lists/invoice_list_rows.h"

namespace vt {

// The invoices of a list that pass its filters, as rows of a model: a view
// draws only the rows in sight, however long the list. Filtering runs over
// plain values with case-folded keys prepared once per invoice, never over
// widgets. The keys come with the rows (invoiceListRows), which a long list
// works out on a worker; what is left here is the filter.
class InvoiceListModel : public QAbstractListModel {
  Q_OBJECT

 public:
  explicit InvoiceListModel(QObject* parent = nullptr);

  // The list in the order shown.
  void setInvoices(QList<Invoice> invoices);
  void setRows(InvoiceListRows rows);
  void setQuery(const InvoiceListQuery& query);
  const QList<Invoice>& invoices() const { return rows_.invoices; }
  double outstanding() const { return rows_.outstanding; }

  int rowCount(const QModelIndex& parent = {}) const override;
  // The display role gives the row's title (number · partner).
  QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
  const Invoice& invoiceAt(int row) const;

 private:
  void apply();

  InvoiceListRows rows_;
  std::vector<int> shown_;
  InvoiceListQuery query_;
};

}  // namespace vt
