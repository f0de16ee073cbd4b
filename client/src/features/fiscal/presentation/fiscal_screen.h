#pragma once

#include <QString>
#include <QWidget>
#include <optional>

#include "features/companies/domain/company.h"
#include "features/fiscal/domain/fiscal_device.h"
#include "platform/async/future.h"
#include "platform/state/watcher.h"

class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QStackedWidget;
class QVBoxLayout;

namespace vt {

class AppRouter;
class AppSwitch;
class FiscalGuideCard;
class FiscalStatusCard;
class PageHeader;
class ProgressRing;
class SectionTitle;

// The registration form's checks, each none when the text is acceptable:
// the PEM texts must carry their block's marker words, the fiscalisation
// number must not be blank, the application ID is blank or a whole number.
struct FiscalFormChecks {
  static bool privateKeyValid(const QString& text);
  static bool certificateValid(const QString& text);
  static bool applicationIdValid(const QString& text);
  // The whole number a unit or till field holds, 1 when it holds none.
  static int numberOr1(const QString& text);
};

// A company's fiscalisation page. Staff (and anybody while the company list
// has not delivered the company) see the registration page: the status and
// guide cards, the registered till's facts and the form that registers the
// till with the tax office's fiscalisation system. Everybody else sees the
// status card alone. Both faces export the SEF log once there is a till.
class FiscalScreen : public QWidget {
  Q_OBJECT

 public:
  FiscalScreen(ProviderContainer& container, AppRouter* router, QString companyId, bool embedded,
               QWidget* parent = nullptr);

  // The Register action: validates the form and registers the till.
  Future<void> submit();
  // Fills a blank fiscalisation number with `code` (when not empty) and
  // scrolls the form into view.
  void goToForm(const QString& code);

 private:
  QWidget* buildStatusView();
  QWidget* buildRegistrationPage();
  QWidget* buildForm();
  void refresh();
  void showFacts(const std::optional<FiscalDevice>& device);
  void setImportMode(bool on);
  bool validate();
  void exportLog();

  Watcher watcher_;
  AppRouter* router_;
  QString companyId_;
  bool embedded_;
  std::optional<Company> company_;
  std::optional<FiscalDevice> device_;
  bool firstFillDone_ = false;
  QString environment_ = QStringLiteral("test");
  bool importMode_ = false;

  QStackedWidget* faces_ = nullptr;
  // The status view.
  QWidget* statusView_ = nullptr;
  FiscalStatusCard* statusOnlyCard_ = nullptr;
  QPushButton* statusExport_ = nullptr;
  // The registration page.
  QWidget* registrationPage_ = nullptr;
  PageHeader* header_ = nullptr;
  QPushButton* headerExport_ = nullptr;
  FiscalStatusCard* statusCard_ = nullptr;
  SectionTitle* technicalTitle_ = nullptr;
  FiscalGuideCard* guideCard_ = nullptr;
  QLabel* introduction_ = nullptr;
  QLabel* certificationNote_ = nullptr;
  SectionTitle* factsTitle_ = nullptr;
  QVBoxLayout* factsHolder_ = nullptr;
  SectionTitle* formTitle_ = nullptr;
  QWidget* formCard_ = nullptr;
  SectionTitle* needTitle_ = nullptr;
  QLabel* needLines_ = nullptr;

  // The form.
  QPushButton* testChoice_ = nullptr;
  QPushButton* prodChoice_ = nullptr;
  QLabel* unitCaption_ = nullptr;
  QLineEdit* unit_ = nullptr;
  QLabel* posCaption_ = nullptr;
  QLineEdit* pos_ = nullptr;
  QLabel* operatorCaption_ = nullptr;
  QLineEdit* operator_ = nullptr;
  QLabel* locationCaption_ = nullptr;
  QLineEdit* location_ = nullptr;
  AppSwitch* importSwitch_ = nullptr;
  QLabel* importTitle_ = nullptr;
  QLabel* importSubtitle_ = nullptr;
  QWidget* pemFields_ = nullptr;
  QLabel* keyCaption_ = nullptr;
  QPlainTextEdit* privateKey_ = nullptr;
  QLabel* keyError_ = nullptr;
  QLabel* certificateCaption_ = nullptr;
  QPlainTextEdit* certificate_ = nullptr;
  QLabel* certificateError_ = nullptr;
  QWidget* numberFields_ = nullptr;
  QLabel* numberCaption_ = nullptr;
  QLineEdit* fiscalizationNo_ = nullptr;
  QLabel* numberError_ = nullptr;
  QLabel* numberHint_ = nullptr;
  QLabel* applicationCaption_ = nullptr;
  QLineEdit* applicationId_ = nullptr;
  QLabel* applicationHint_ = nullptr;
  QLabel* applicationError_ = nullptr;
  ProgressRing* spinner_ = nullptr;
  QPushButton* register_ = nullptr;
};

}  // namespace vt
