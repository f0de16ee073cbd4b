#pragma once

#include <QStringList>
#include <QWidget>
#include <optional>
#include <vector>

#include "features/companies/certificate_picker.h"
#include "features/companies/data/company_applications_repository.h"
#include "features/companies/domain/business_unit.h"
#include "features/companies/domain/company.h"
#include "features/partners/registry_name_field.h"
#include "platform/async/future.h"
#include "platform/state/watcher.h"

class QComboBox;
class QLabel;
class QPushButton;

namespace vt {

class AppRouter;
class AppToggleRow;
class FormField;
class ProgressRing;
class UnitsEditor;

// The three steps from a new account to an open company, with the current
// one marked: the ones before it done, the ones after it dimmed.
class JourneyStrip : public QWidget {
  Q_OBJECT

 public:
  explicit JourneyStrip(QWidget* parent = nullptr);
  void setSteps(const QStringList& labels, int current);
  QSize sizeHint() const override;

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  QStringList labels_;
  int current_ = 0;
};

// Where a newly registered user registers his own business: with the hosted
// backend it files an application of kind "own", with the local one it
// creates the company at once and makes it the office's own. Either way it
// ends by clearing the fresh sign-up and going home, where the redirect rule
// leads on.
class WelcomeScreen : public QWidget {
  Q_OBJECT

 public:
  WelcomeScreen(ProviderContainer& container, AppRouter& router, QWidget* parent = nullptr);

  // While a business is being sent or an authentication command runs.
  bool isBusy() const { return busy_; }

  // The company the form describes, for the user's firm and e-mail.
  Company companyFromForm(const QString& firmId, const QString& email) const;

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void refresh();
  bool validate();
  // Fills the NUI, town and legal form from a picked registry entry.
  void picked(const ArbkBusiness& entry);
  void placeSpinner();
  Future<void> saveBusiness();
  // What the form stores: an application, or the office's own company.
  struct Business {
    bool applying = false;
    QString firmId;
    Company company;
    QString accountantEmail;
    std::optional<PickedCertificate> certificate;
    UploadProgress progress;
  };
  struct Stored {
    bool done = false;
    QString cause;  // of a failure that threw
  };
  // Stores the business and ends the sign-up once it is stored, whether or
  // not this page is still shown.
  static Future<Stored> storeAndEndSignUp(ProviderContainer& container, Business business);

  Watcher watcher_;
  AppRouter& router_;
  JourneyStrip* journey_ = nullptr;
  QLabel* greeting_ = nullptr;
  QLabel* line_ = nullptr;
  QLabel* hint_ = nullptr;
  RegistryNameFieldHandle name_;
  QLabel* legalFormLabel_ = nullptr;
  QComboBox* legalForm_ = nullptr;
  FormField* nui_ = nullptr;
  FormField* fiscalNumber_ = nullptr;
  FormField* city_ = nullptr;
  AppToggleRow* vatRegistered_ = nullptr;
  FormField* vatNumber_ = nullptr;
  UnitsEditor* units_ = nullptr;
  AppToggleRow* hasAccountant_ = nullptr;
  FormField* accountantEmail_ = nullptr;
  CertificatePicker* certificate_ = nullptr;
  QLabel* notice_ = nullptr;
  QLabel* failure_ = nullptr;
  QPushButton* save_ = nullptr;
  ProgressRing* spinner_ = nullptr;
  QPushButton* signOut_ = nullptr;
  std::vector<BusinessUnit> unitList_{BusinessUnit{}};
  bool saving_ = false;
  bool busy_ = false;
  bool showUnitErrors_ = false;
};

}  // namespace vt
