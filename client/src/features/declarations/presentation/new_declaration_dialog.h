#pragma once

#include <QDialog>
#include <QSet>
#include <QString>

#include "features/declarations/domain/declaration.h"
#include "platform/async/future.h"
#include "platform/l10n/app_l10n.h"
#include "platform/state/watcher.h"
#include "ui/action_dialog.h"

class QBoxLayout;
class QComboBox;
class QResizeEvent;
class QLabel;
class QLineEdit;
class QPushButton;
class QVBoxLayout;

namespace vt {

class AppToggleRow;
class ChoiceChipRow;

// Prepares one form and period for the chosen clients from their own data.
// Start waits for the first list of every office stream it reads and stops
// with the failure when one cannot be read; before replacing declarations
// marked submitted it names them and asks, before the first write and again
// for those a change made during the run brings in; a failed write stops the
// run with the failure and the count stored so far, and Start can be pressed
// again.
class NewDeclarationDialog : public ActionDialog {
  Q_OBJECT

 public:
  NewDeclarationDialog(ProviderContainer& container, const QDate& today, QWidget* parent = nullptr);

  // The Start action; completes when the run has ended.
  Future<void> run();

  DeclarationType type() const { return type_; }
  int year() const { return year_; }
  int month() const { return month_; }
  const QSet<QString>& selection() const { return selection_; }

 protected:
  void resizeEvent(QResizeEvent* event) override;

 private:
  void refresh() override;
  void setType(DeclarationType type);
  void fillPeriodMenus(const AppL10n& l10n);

  Watcher watcher_;
  QDate today_;
  DeclarationType type_ = DeclarationType::wm;
  int year_ = 0;
  int month_ = 1;
  bool zero_ = false;
  bool zeroWages_ = false;
  double rate_ = 0.09;
  QSet<QString> selection_;

  QLabel* typeLabel_ = nullptr;
  ChoiceChipRow* typeChips_ = nullptr;
  QComboBox* monthMenu_ = nullptr;
  QComboBox* quarterMenu_ = nullptr;
  QComboBox* yearMenu_ = nullptr;
  QLabel* defaultsLabel_ = nullptr;
  AppToggleRow* zeroRow_ = nullptr;
  AppToggleRow* zeroWagesRow_ = nullptr;
  QWidget* rateRow_ = nullptr;
  QPushButton* services_ = nullptr;
  QPushButton* trade_ = nullptr;
  QLabel* note_ = nullptr;
  QLabel* selectedLabel_ = nullptr;
  QLabel* selectedCount_ = nullptr;
  QLineEdit* search_ = nullptr;
  QPushButton* selectAll_ = nullptr;
  QVBoxLayout* clients_ = nullptr;
  QLabel* noClients_ = nullptr;
  QBoxLayout* body_ = nullptr;
  QWidget* settingsPanel_ = nullptr;
  QWidget* clientsPanel_ = nullptr;
  QString shownKey_;
};

// "3 declarations prepared" in the active language.
QString preparedText(const AppL10n& l10n, int count);

}  // namespace vt
