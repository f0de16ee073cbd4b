#pragma once

#include <QDate>
#include <QWidget>
#include <memory>

#include "platform/async/future.h"
#include "platform/l10n/app_l10n.h"
#include "platform/state/provider_container.h"

class QButtonGroup;
class QLabel;
class QLineEdit;

namespace vt {

// Gross to net and net to gross under the payslip's rules on `on` (today in
// the program). Stores nothing; every keystroke and choice works it out
// again. No amount, 0 or less shows "—" in every row.
class SalaryCalculatorForm : public QWidget {
  Q_OBJECT

 public:
  SalaryCalculatorForm(std::shared_ptr<const AppL10n> l10n, QDate on, QWidget* parent = nullptr);

 private:
  void recompute();

  std::shared_ptr<const AppL10n> l10n_;
  QDate on_;
  QButtonGroup* direction_ = nullptr;
  QButtonGroup* employer_ = nullptr;
  QLabel* amountCaption_ = nullptr;
  QLineEdit* amount_ = nullptr;
  QLabel* rule_ = nullptr;
  QList<QLabel*> rowLabels_;
  QList<QLabel*> values_;
};

// Opens the calculator as a form sheet; completes when it closes.
Future<void> showSalaryCalculator(QWidget* context, ProviderContainer& container);

}  // namespace vt
