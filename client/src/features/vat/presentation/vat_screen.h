#pragma once

#include <QDate>
#include <QList>
#include <QWidget>
#include <functional>

#include "features/invoices/domain/invoice.h"
#include "platform/async/future.h"
#include "platform/state/watcher.h"
#include "platform/tables/report_table.h"
#include "platform/utils/xlsx.h"

class QGridLayout;
class QLabel;
class QListView;

namespace vt {

class AppL10n;
class ErrorView;
class MonthStepper;
class PageHeader;
class StatTile;
class TotalsBlock;
class VatBookRowLook;
class VatBookRows;
class VatQuarterView;

// The selected company's VAT page. A VAT-registered company (or none) sees
// one month: its return's figures, the deadline, and its sales and purchase
// books previewed in one list, each downloadable as XLSX or CSV. A company
// outside VAT sees the year's turnover against the threshold and one quarter
// with its two simple books. Skeletons and no downloads until the invoices,
// partners and items are read; the error with a retry when one fails before
// its first list; a later failure keeps the last lists.
class VatScreen : public QWidget {
  Q_OBJECT

 public:
  // `today` sets the month shown first (the one before) and the quarter
  // (the one before), and the year of the turnover.
  explicit VatScreen(ProviderContainer& container, QDate today = QDate::currentDate(), QWidget* parent = nullptr);

  QDate shownMonth() const { return month_; }
  QDate shownQuarter() const { return quarter_; }

 protected:
  void resizeEvent(QResizeEvent* event) override;

 private:
  void refresh();
  void showMonth(const QList<Invoice>& invoices, const AppL10n& l10n);
  void showQuarter(const QList<Invoice>& invoices, const AppL10n& l10n);
  void placeTitles(const AppL10n& l10n);
  void arrangeTiles();
  // Saves one book as CSV or XLSX and tells the outcome.
  // The CSV file when `csvFile` holds one, else the workbook of `sheet`.
  // Streams the book that `write` makes into the file the user chooses.
  Future<void> download(std::function<void(QIODevice&)> write, DownloadKind kind, QString name);
  void downloadSales(bool csv);
  void downloadPurchases(bool csv);
  void downloadQuarter(bool purchases);

  Watcher watcher_;
  QDate today_;
  QDate month_;
  QDate quarter_;
  QList<Invoice> monthSales_;
  QList<Invoice> monthPurchases_;
  QString shownKey_;
  bool compact_ = false;

  PageHeader* header_ = nullptr;
  QWidget* loading_ = nullptr;
  ErrorView* failed_ = nullptr;

  QWidget* monthPart_ = nullptr;
  MonthStepper* stepper_ = nullptr;
  QLabel* deadline_ = nullptr;
  QWidget* tiles_ = nullptr;
  QGridLayout* tileGrid_ = nullptr;
  int tileColumns_ = 0;
  StatTile* output_ = nullptr;
  StatTile* input_ = nullptr;
  StatTile* result_ = nullptr;
  QLabel* salesHeading_ = nullptr;
  QLabel* purchasesHeading_ = nullptr;
  TotalsBlock* salesTotals_ = nullptr;
  TotalsBlock* purchaseTotals_ = nullptr;
  TotalsBlock* resultTotals_ = nullptr;
  QLabel* note_ = nullptr;
  VatBookRows* rows_ = nullptr;
  VatBookRowLook* look_ = nullptr;
  QListView* books_ = nullptr;

  VatQuarterView* quarterPart_ = nullptr;
};

}  // namespace vt
