#pragma once

#include <QDate>
#include <QList>
#include <QWidget>
#include <functional>
#include <memory>
#include <optional>

#include "features/payroll/domain/employee.h"
#include "platform/l10n/app_l10n.h"

class QLineEdit;
class QTableWidget;

namespace vt {

class ChoiceChipRow;
class SectionTitle;

// The employees shown for a search and a kind of employment, in the given
// order: the query (trimmed, any case) inside the name or the position, or
// inside the personal number as stored.
QList<Employee> employeesShown(const QList<Employee>& employees, const QString& search,
                               std::optional<EmploymentType> kind);

// The searchable employee directory: each row edits, prints the contract or
// starts a leave request through the actions handed in. Changes nothing
// itself; the search and the kind filter last while it stays on the page.
class EmployeesTable : public QWidget {
  Q_OBJECT

 public:
  using Action = std::function<void(const Employee&)>;

  EmployeesTable(Action onEdit, Action onContract, Action onLeaveRequest, QWidget* parent = nullptr);

  void setEmployees(const QList<Employee>& employees, QDate month, std::shared_ptr<const AppL10n> l10n);
  QTableWidget* table() const { return table_; }

 private:
  void fill();

  Action onEdit_;
  Action onContract_;
  Action onLeaveRequest_;
  QList<Employee> employees_;
  QList<Employee> shown_;
  QDate month_;
  std::shared_ptr<const AppL10n> l10n_;
  std::optional<EmploymentType> kind_;

  SectionTitle* title_ = nullptr;
  QLineEdit* search_ = nullptr;
  ChoiceChipRow* kinds_ = nullptr;
  QTableWidget* table_ = nullptr;
};

}  // namespace vt
