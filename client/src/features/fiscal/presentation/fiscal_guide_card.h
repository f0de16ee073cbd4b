#pragma once

#include <QWidget>
#include <array>
#include <functional>
#include <optional>

#include "features/companies/domain/company.h"
#include "features/fiscal/domain/fiscal_device.h"
#include "platform/async/future.h"
#include "platform/state/watcher.h"

class QLabel;
class QLineEdit;
class QPushButton;
class QStackedWidget;
class QVBoxLayout;

namespace vt {

class AppRouter;
class ProgressRing;

// Which of the guide's four steps are done: the code (on the company or the
// till), the unit number (typed, at least 1, once the code is there; or a
// till), the till, the first coupon.
std::array<bool, 4> fiscalGuideStepsDone(const Company& company, const std::optional<FiscalDevice>& device,
                                         bool hasCoupons, const QString& unitText);

// The four steps of getting fiscalised, for staff on the fiscalisation page:
// the code from the e-filing portal (kept on the company), the unit number
// (the same field as the page's form), the registration form and the first
// coupon.
class FiscalGuideCard : public QWidget {
  Q_OBJECT

 public:
  // `unitNumber` is the page form's field, which the guide's unit field
  // mirrors; `goToForm` gets the code field's trimmed text.
  FiscalGuideCard(ProviderContainer& container, AppRouter* router, QLineEdit* unitNumber,
                  std::function<void(const QString& code)> goToForm, QWidget* parent = nullptr);

  void setInputs(const Company& company, const std::optional<FiscalDevice>& device, bool hasCoupons);

  // Stores the code field on the company when it differs from the stored
  // code; a failure says why and keeps the typed code for a later try.
  Future<void> saveCode();

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void refresh();
  void setSaving(bool saving);

  Watcher watcher_;
  AppRouter* router_;
  QLineEdit* formUnit_;
  std::function<void(const QString&)> goToForm_;
  std::optional<Company> company_;
  std::optional<FiscalDevice> device_;
  bool hasCoupons_ = false;
  bool saving_ = false;

  QLabel* title_ = nullptr;
  QLabel* subtitle_ = nullptr;
  struct StepView {
    QWidget* row = nullptr;
    QLabel* marker = nullptr;
    QLabel* title = nullptr;
    QWidget* pill = nullptr;
    QLabel* hint = nullptr;
  };
  std::array<StepView, 4> steps_;
  QLabel* codeCaption_ = nullptr;
  QLineEdit* code_ = nullptr;
  QStackedWidget* codeTrail_ = nullptr;
  QPushButton* saveButton_ = nullptr;
  QPushButton* openEdi_ = nullptr;
  QLabel* unitCaption_ = nullptr;
  QLineEdit* unit_ = nullptr;
  QPushButton* goToFormButton_ = nullptr;
  QPushButton* issueSale_ = nullptr;
};

}  // namespace vt
