#pragma once

#include <QDate>
#include <QWidget>
#include <optional>

#include "features/payroll/domain/employee.h"
#include "features/payroll/domain/payslip.h"
#include "platform/async/future.h"
#include "platform/state/provider_container.h"
#include "platform/state/watcher.h"

class QLabel;
class QPushButton;
class QTableWidget;
class QVBoxLayout;

namespace vt {

class AppPill;
class EmployeesTable;
class EmptyState;
class ErrorView;
class LeavesSection;
class MonthStepper;
class PageHeader;

// The lines of the payroll page for one month: the stored payslips by name,
// then a preview (a payslip without identifier, never stored) for each
// active employee without one; without stored payslips, a preview for each
// active employee. An employee whose salary cannot be paid gets no preview
// and is named in `unpayable`.
struct PayrollMonthView {
  QList<Employee> active;
  QList<Payslip> stored;
  QList<Employee> missing;
  QList<Payslip> rows;
  QStringList unpayable;

  static PayrollMonthView of(const QList<Employee>& employees, const QList<Payslip>& payslips, QDate month);
};

// The payroll of the selected company for one month: its payslips or their
// previews with totals and the WM/CM figures, the run, the bank list, the
// employee directory and the leave.
class PayrollScreen : public QWidget {
  Q_OBJECT

 public:
  explicit PayrollScreen(ProviderContainer& container, QWidget* parent = nullptr);

  QDate month() const { return month_; }

 private:
  void refresh();
  void fillTable(const PayrollMonthView& view);
  Future<void> runCommand(int kind);
  Future<void> editEmployee(std::optional<Employee> employee);
  Future<void> printContract(QWidget* context, Employee employee);
  Future<void> importList();
  void bankList();

  Watcher watcher_;
  QDate month_;
  PayrollMonthView view_;

  PageHeader* header_ = nullptr;
  QPushButton* calculator_ = nullptr;
  QPushButton* import_ = nullptr;
  QPushButton* newEmployee_ = nullptr;
  MonthStepper* stepper_ = nullptr;
  QPushButton* run_ = nullptr;
  AppPill* postedChip_ = nullptr;
  QPushButton* bankList_ = nullptr;
  QLabel* unpayable_ = nullptr;
  ErrorView* failed_ = nullptr;
  QWidget* content_ = nullptr;
  QTableWidget* table_ = nullptr;
  QWidget* totalsHost_ = nullptr;
  QVBoxLayout* totalsLayout_ = nullptr;
  EmployeesTable* directory_ = nullptr;
  LeavesSection* leaves_ = nullptr;
  EmptyState* empty_ = nullptr;
  int command_ = 0;
};

}  // namespace vt
