#pragma once

#include <QList>
#include <QString>
#include <QWidget>

#include "features/reports/domain/profit_analysis.h"
#include "features/reports/domain/report_period.h"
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
  // `today` is read whenever the years are offered: a page left open into
  // a new year offers that year, and shows it unless another was chosen.
  AnalysisScreen(ProviderContainer& container, AppRouter& router, TodayClock today = &QDate::currentDate,
                 QWidget* parent = nullptr);

  const QList<AnalysisRow>& rows() const { return rows_; }

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void refresh();
  // The year menu from the current year five years back, built again when
  // the year has turned.
  void offerYears();
  Future<void> exportRows();

  Watcher watcher_;
  AppRouter& router_;
  TodayClock today_;
  int year_;
  bool yearChosen_ = false;
  QList<AnalysisRow> rows_;
  PageHeader* header_ = nullptr;
  QPushButton* export_ = nullptr;
  QLineEdit* search_ = nullptr;
  QComboBox* yearMenu_ = nullptr;
  WeightedTable* table_ = nullptr;
  QString shownKey_;
};

}  // namespace vt
