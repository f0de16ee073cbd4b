#pragma once

#include <QDialog>
#include <QList>
#include <optional>

#include "features/companies/domain/company.h"
#include "features/payroll/domain/employee.h"
#include "features/pos/domain/pos_cashier.h"
#include "platform/async/future.h"
#include "platform/state/watcher.h"

class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QVBoxLayout;

namespace vt {

class AppL10n;

// A person's initials in a dark circle with a gold ring: the first letters of
// the first two words, upper-cased; "?" without a word.
class CashierAvatar : public QWidget {
  Q_OBJECT

 public:
  explicit CashierAvatar(const QString& name, int size = 40, QWidget* parent = nullptr);
  const QString& initials() const { return initials_; }

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  QString initials_;
};

QString initialsOf(const QString& name);

// The selected company's cashiers, live: each with its avatar, name, status
// and active switch; a tap edits, "Add cashier" adds. A failed switch shows
// its error in the dialog.
class CashiersDialog : public QDialog {
  Q_OBJECT

 public:
  CashiersDialog(QWidget* parent, ProviderContainer& container, Company company);

 private:
  void refresh();
  Future<void> setActive(PosCashier cashier, bool active);

  Watcher watcher_;
  Company company_;
  QString shownKey_;
  QVBoxLayout* list_ = nullptr;
  QLabel* error_ = nullptr;
};

// Adds a cashier (none given) or edits one: name or a linked active
// employee, and a PIN of four digits (new cashiers must have one; left empty
// when editing, the PIN stays). Saving writes the row and sends a new PIN to
// the PIN store; a failure is shown and the editor stays open as typed.
class CashierEditor : public QDialog {
  Q_OBJECT

 public:
  CashierEditor(QWidget* parent, ProviderContainer& container, Company company, std::optional<PosCashier> cashier);

  Future<void> save();

 private:
  void linkEmployee(int index);

  ProviderContainer& container_;
  const std::shared_ptr<const AppL10n> l10n_;
  Company company_;
  std::optional<PosCashier> cashier_;
  QList<Employee> offered_;
  std::optional<QString> employeeId_;
  bool busy_ = false;

  QComboBox* employee_ = nullptr;
  QLineEdit* name_ = nullptr;
  QLabel* nameError_ = nullptr;
  QLineEdit* pin_ = nullptr;
  QLabel* pinError_ = nullptr;
  QLabel* error_ = nullptr;
  QPushButton* save_ = nullptr;
};

}  // namespace vt
