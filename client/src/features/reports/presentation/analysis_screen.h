#pragma once

#include <QList>
#include <QString>
#include <QWidget>

#include "features/reports/domain/profit_analysis.h"
#include "platform/async/future.h"
#include "platform/state/watcher.h"

class QComboBox;
class QLineEdit;
class QPushButton;
class QWidget;

namespace vt {

class AppRouter;
class PageHeader;
class WeightedTable;

// The office's clients side by side for one year: revenue, gross and net
// profit from each client's journal, largest revenue first; searched,
// exported as a workbook, each row leading to the client's statements.
// Skeleton rows while the office journal loads, its error with a retry when
// its first read fails; a later failure keeps the last rows. Each client's
// balances are made once per journal list (firmBalancesProvider): a
// keystroke or another year only reads them again.
class AnalysisScreen : public QWidget {
  Q_OBJECT

 public:
  AnalysisScreen(ProviderContainer& container, AppRouter& router, const QDate& today, QWidget* parent = nullptr);

  const QList<AnalysisRow>& rows() const { return rows_; }

 private:
  void refresh();
  Future<void> exportRows();

  Watcher watcher_;
  AppRouter& router_;
  int year_;
  QList<AnalysisRow> rows_;
  PageHeader* header_ = nullptr;
  QPushButton* export_ = nullptr;
  QLineEdit* search_ = nullptr;
  QComboBox* yearMenu_ = nullptr;
  WeightedTable* table_ = nullptr;
  QString shownKey_;
};

}  // namespace vt
