#pragma once

#include <QList>
#include <QWidget>
#include <optional>
#include <tuple>

#include "features/companies/domain/company.h"
#include "features/invoices/domain/invoice.h"
#include "features/invoices/presentation/lists/invoice_list_filter.h"
#include "platform/state/watcher.h"

class QLineEdit;
class QListView;
class QPushButton;
class QStackedWidget;
class QVBoxLayout;

namespace vt {

class AppL10n;
class AppRouter;
class ChoiceChipRow;
class ColumnFilterBar;
class EmptyState;
class ErrorView;
class InvoiceListModel;
class InvoiceRow;
class PageHeader;
class SalesJournalView;
template <class T>
class FilterChips;

// The selected company's sales or purchase invoices: outstanding total,
// search, status chips, column filters and document-type chips over a list
// of invoice rows; on the sales list also the summary invoice and the sales
// journal. A tap on a row opens the invoice.
class InvoicesScreen : public QWidget {
  Q_OBJECT

 public:
  InvoicesScreen(ProviderContainer& container, AppRouter& router, InvoiceKind kind, QWidget* parent = nullptr);

  InvoiceListModel& model() const { return *model_; }
  QListView* listView() const { return view_; }

 protected:
  void resizeEvent(QResizeEvent* event) override;

 private:
  void refresh();
  void applyQuery();
  // Hands the invoices of this list's kind to the model.
  void buildRows(const QList<Invoice>& all);
  void newDocument();
  void openSummaryDialog();
  // The alerts card over the company's invoices of both kinds, rebuilt when
  // they, the company or the language change.
  void showAlerts(const std::optional<Company>& company, const QList<Invoice>& invoices, const AppL10n& l10n);

  Watcher watcher_;
  AppRouter& router_;
  InvoiceKind kind_;
  InvoiceListQuery query_;
  bool journal_ = false;
  bool columnsShown_ = false;
  // Lists at least this long are sorted and keyed on a worker.
  static constexpr int kRowsBuiltAside = 2000;
  std::optional<QList<Invoice>> listed_;
  int rowsBuild_ = 0;
  // What the alerts card was built from: the company, its invoices and the
  // language.
  std::optional<std::tuple<Company, QList<Invoice>, QString>> alerted_;

  PageHeader* header_ = nullptr;
  QVBoxLayout* alertSlot_ = nullptr;
  QWidget* alert_ = nullptr;
  QPushButton* summary_ = nullptr;
  QPushButton* add_ = nullptr;
  FilterChips<int>* segments_ = nullptr;
  QWidget* listPart_ = nullptr;
  QLineEdit* searchField_ = nullptr;
  FilterChips<InvoiceFilter>* statusChips_ = nullptr;
  QPushButton* columnsButton_ = nullptr;
  ColumnFilterBar* columnBar_ = nullptr;
  ChoiceChipRow* typeChips_ = nullptr;
  QList<std::optional<DocType>> typeOptions_;
  ErrorView* failed_ = nullptr;
  EmptyState* empty_ = nullptr;
  InvoiceListModel* model_ = nullptr;
  InvoiceRow* rows_ = nullptr;
  QListView* view_ = nullptr;
  SalesJournalView* journalView_ = nullptr;
};

}  // namespace vt
