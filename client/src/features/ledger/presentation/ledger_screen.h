#pragma once

#include <QList>
#include <QWidget>

#include "features/ledger/domain/balances.h"
#include "features/ledger/domain/journal_entry.h"
#include "platform/async/future.h"
#include "platform/state/watcher.h"
#include "ui/async_value_widget.h"

class QPushButton;
class QStackedWidget;
class QTabBar;

namespace vt {

class ChartTableModel;
class GeneralLedgerModel;
class JournalTableModel;
class LedgerTable;
class PageHeader;

// The selected company's books in three tabs (journal, general ledger, chart
// of accounts) and the way to a manual entry. The journal's rows and the
// balances are indexed once per change of the journal, each only once its tab
// has been shown; the tables draw only the rows in sight.
class LedgerScreen : public QWidget {
  Q_OBJECT

 public:
  explicit LedgerScreen(ProviderContainer& container, QWidget* parent = nullptr);

  // Opens the manual entry sheet for the selected company (nothing without
  // one); "Entry posted" once it has saved.
  Future<void> openManualEntry();

  QTabBar* tabs() const { return tabs_; }
  JournalTableModel* journalModel() const { return journalModel_; }
  GeneralLedgerModel* generalLedgerModel() const { return generalLedgerModel_; }
  ChartTableModel* chartModel() const { return chartModel_; }

 private:
  void refresh();

  Watcher watcher_;
  PageHeader* header_ = nullptr;
  QPushButton* manualEntry_ = nullptr;
  QTabBar* tabs_ = nullptr;
  QStackedWidget* pages_ = nullptr;
  JournalTableModel* journalModel_ = nullptr;
  GeneralLedgerModel* generalLedgerModel_ = nullptr;
  ChartTableModel* chartModel_ = nullptr;
  AsyncValueWidget<QList<JournalEntry>>* journalView_ = nullptr;
  AsyncValueWidget<Balances>* generalLedgerView_ = nullptr;
  bool journalShown_ = false;
  bool generalLedgerShown_ = false;
};

}  // namespace vt
