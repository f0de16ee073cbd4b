#pragma once

#include <QList>
#include <QWidget>
#include <vector>

#include "features/invoices/domain/invoice.h"
#include "features/invoices/domain/sales_journal.h"
#include "platform/tables/report_table.h"

class QPushButton;
class QScrollArea;

namespace vt {

class AppL10n;
class EmptyState;
class ProviderContainer;
class ReportGrid;

// The sales journal as a titled table: a day per row, net per rate, VAT of
// the positive rates, total, cash, bank and unpaid, and a totals row.
ReportTable salesJournalTable(const std::vector<SalesJournalRow>& rows, const AppL10n& l10n);

// The sales journal of a list of sale invoices on screen, with its export.
class SalesJournalView : public QWidget {
  Q_OBJECT

 public:
  SalesJournalView(ProviderContainer& container, QWidget* parent = nullptr);

  void setInvoices(const QList<Invoice>& invoices, const AppL10n& l10n);
  const ReportTable& table() const { return table_; }

 private:
  ProviderContainer& container_;
  ReportTable table_;
  QPushButton* export_ = nullptr;
  ReportGrid* grid_ = nullptr;
  QScrollArea* sideways_ = nullptr;
  EmptyState* empty_ = nullptr;
};

}  // namespace vt
