#pragma once

#include <QDate>
#include <QWidget>

#include "platform/state/watcher.h"
#include "platform/tables/report_table.h"

class QLabel;
class QPushButton;

namespace vt {

class DeskGate;
class EmptyState;
class MonthStepper;
class ReportGrid;
class SectionTitle;

// The reports tab: a month's figures car by car with their totals, shown
// and exported as "Rent-YYYY-MM" in XLSX or CSV, utilisation as percents.
class RentReportsPage : public QWidget {
  Q_OBJECT

 public:
  explicit RentReportsPage(ProviderContainer& container, QWidget* parent = nullptr);

  QDate month() const { return month_; }
  // The table as shown and exported.
  const ReportTable& table() const { return table_; }

 private:
  void refresh();
  void exportAs(DownloadKind kind);

  Watcher watcher_;
  QDate month_;
  ReportTable table_;
  DeskGate* gate_ = nullptr;
  MonthStepper* stepper_ = nullptr;
  QPushButton* excel_ = nullptr;
  QPushButton* csv_ = nullptr;
  QWidget* report_ = nullptr;
  SectionTitle* title_ = nullptr;
  ReportGrid* grid_ = nullptr;
  QLabel* note_ = nullptr;
  EmptyState* empty_ = nullptr;
};

// The archive tab: the sold cars, newest sale first, each with its book
// figures, what it earned and the result of its sale.
class RentArchivePage : public QWidget {
  Q_OBJECT

 public:
  explicit RentArchivePage(ProviderContainer& container, QWidget* parent = nullptr);

 private:
  void refresh();

  Watcher watcher_;
  DeskGate* gate_ = nullptr;
  EmptyState* empty_ = nullptr;
  QWidget* list_ = nullptr;
};

}  // namespace vt
