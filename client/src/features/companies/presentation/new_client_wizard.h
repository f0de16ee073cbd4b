#pragma once

#include <QDialog>
#include <QStringList>
#include <optional>
#include <vector>

#include "features/companies/certificate_picker.h"
#include "features/companies/domain/business_unit.h"
#include "features/companies/domain/company.h"
#include "features/partners/registry_name_field.h"
#include "platform/async/future.h"
#include "platform/state/watcher.h"

class QComboBox;
class QLabel;
class QPlainTextEdit;
class QPushButton;
class QStackedWidget;
class QVBoxLayout;

namespace vt {

class AppRouter;
class AppToggleRow;
class FormField;
class UnitsEditor;

// The steps as circles on a line: the ones before the current step filled
// with a check, the current one ringed, the later ones in the outline colour.
class StepIndicator : public QWidget {
  Q_OBJECT

 public:
  explicit StepIndicator(QWidget* parent = nullptr);
  void setSteps(const QStringList& labels, int current);
  int current() const { return current_; }
  QSize sizeHint() const override;

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  QStringList labels_;
  int current_ = 0;
};

// The bank names the wizard suggests: the office's own list, else the
// banks of Kosovo.
QStringList bankSuggestions(const std::optional<QStringList>& firmBanks);

// The four-step dialog in which an office adds a client: identity, contact,
// finances and a summary to confirm. With the hosted backend it files an
// application of kind "client"; with the local one it creates the company
// and opens its page.
class NewClientWizard : public QDialog {
  Q_OBJECT

 public:
  NewClientWizard(ProviderContainer& container, AppRouter& router, QWidget* parent = nullptr);

  int step() const { return step_; }
  // Checks the current step and moves on; false when it stays.
  bool next();
  void back();
  // The company the wizard describes.
  Company company() const;
  // The summary's label and value rows.
  QList<std::pair<QString, QString>> summaryRows();
  Future<void> create();

 private:
  void refresh();
  void showStep();
  // Fills the NUI, town and legal form from a picked registry entry.
  void picked(const ArbkBusiness& entry);

  Watcher watcher_;
  AppRouter& router_;
  int step_ = 0;
  bool busy_ = false;
  bool showUnitErrors_ = false;
  std::vector<BusinessUnit> units_{BusinessUnit{}};
  QLabel* title_ = nullptr;
  QLabel* subtitle_ = nullptr;
  StepIndicator* stepper_ = nullptr;
  QStackedWidget* steps_ = nullptr;
  QLabel* whoIsClient_ = nullptr;
  QLabel* nuiHint_ = nullptr;
  RegistryNameFieldHandle name_;
  FormField* nui_ = nullptr;
  QLabel* legalFormLabel_ = nullptr;
  QComboBox* legalForm_ = nullptr;
  QLabel* noNuiYet_ = nullptr;
  UnitsEditor* unitsEditor_ = nullptr;
  FormField* address_ = nullptr;
  FormField* city_ = nullptr;
  FormField* email_ = nullptr;
  FormField* phone_ = nullptr;
  AppToggleRow* vatRegistered_ = nullptr;
  FormField* fiscalNumber_ = nullptr;
  FormField* vatNumber_ = nullptr;
  FormField* bank_ = nullptr;
  FormField* iban_ = nullptr;
  QVBoxLayout* summaryRows_ = nullptr;
  CertificatePicker* certificate_ = nullptr;
  QLabel* noteLabel_ = nullptr;
  QPlainTextEdit* note_ = nullptr;
  QLabel* applyHint_ = nullptr;
  QLabel* failure_ = nullptr;
  QPushButton* back_ = nullptr;
  QPushButton* cancel_ = nullptr;
  QPushButton* main_ = nullptr;
};

// Opens the wizard; completes when it closes.
Future<void> showNewClientWizard(QWidget* context, ProviderContainer& container, AppRouter& router);

}  // namespace vt
