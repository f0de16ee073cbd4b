#pragma once

#include <QDate>
#include <QWidget>
#include <functional>
#include <memory>
#include <optional>

#include "features/payroll/domain/employee.h"
#include "platform/async/future.h"
#include "platform/state/provider_container.h"
#include "platform/state/watcher.h"
#include "ui/form_sheet.h"

class QCheckBox;
class QComboBox;
class QDateEdit;
class QLabel;
class QLineEdit;
class QPushButton;

namespace vt {

// What the editor gives back when it closes after a save: the saved
// employee and whether the contract is to be printed.
struct SavedEmployee {
  Employee employee;
  bool printContract = false;
};

// Creates or changes one employee with the pay and contract terms. Nothing is
// written before a save; a failed save keeps the form open with what was
// typed and says why.
class EmployeeEditor : public QWidget {
  Q_OBJECT

 public:
  EmployeeEditor(ProviderContainer& container, std::optional<Employee> existing, QString companyId,
                 QString companyCity, CloseForm<SavedEmployee> close, QWidget* parent = nullptr);

  // The employee the form's values make.
  Employee build() const;

 private:
  bool validate();
  Future<void> save(bool print);
  void refreshChoices();

  Watcher watcher_;
  std::optional<Employee> existing_;
  QString companyId_;
  QString newId_;
  CloseForm<SavedEmployee> close_;
  bool saving_ = false;

  QLineEdit* name_ = nullptr;
  QLabel* nameError_ = nullptr;
  QLineEdit* personalNumber_ = nullptr;
  QLineEdit* position_ = nullptr;
  QLineEdit* gross_ = nullptr;
  QLabel* grossError_ = nullptr;
  QLineEdit* iban_ = nullptr;
  QLineEdit* address_ = nullptr;
  QComboBox* employer_ = nullptr;
  QComboBox* employmentType_ = nullptr;
  QLabel* rule_ = nullptr;
  QCheckBox* active_ = nullptr;
  QComboBox* contractKind_ = nullptr;
  QDateEdit* start_ = nullptr;
  QWidget* endBox_ = nullptr;
  QDateEdit* end_ = nullptr;
  QLineEdit* probation_ = nullptr;
  QLineEdit* leaveDays_ = nullptr;
  QLineEdit* weeklyHours_ = nullptr;
  QLineEdit* workHours_ = nullptr;
  QLineEdit* breakMinutes_ = nullptr;
  QDateEdit* signedOn_ = nullptr;
  bool signedPicked_ = false;
  QLineEdit* signedIn_ = nullptr;
  QLabel* failure_ = nullptr;
  QPushButton* saveButton_ = nullptr;
  QPushButton* printButton_ = nullptr;
};

// The whole number a field holds, or `fallback` when it holds none.
int intOf(const QString& text, int fallback);

// Opens the editor for `employee` or a new one over the selected company;
// without a selected company nothing opens. Gives what was saved, or nothing.
Future<std::optional<SavedEmployee>> editEmployee(QWidget* context, ProviderContainer& container,
                                                  std::optional<Employee> employee);

}  // namespace vt
