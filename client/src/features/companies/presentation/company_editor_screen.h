#pragma once

#include <QMap>
#include <QString>
#include <QWidget>
#include <optional>
#include <vector>

#include "features/companies/domain/company.h"
#include "features/partners/registry_name_field.h"
#include "platform/async/future.h"
#include "platform/state/watcher.h"

class QComboBox;
class QLabel;
class QPlainTextEdit;
class QPushButton;

namespace vt {

class AppRouter;
class AppToggleRow;
class EmptyState;
class FormField;
class InvoiceDesignPanel;
class LetterheadCard;
class ModulePicker;
class PageHeader;
class UnitsEditor;

// The one form on which a company's master data is created or changed. A
// new company is applied for with the hosted backend and created at once
// with the local one; an existing one is written back keeping every field
// the form does not show.
class CompanyEditorScreen : public QWidget {
  Q_OBJECT

 public:
  CompanyEditorScreen(ProviderContainer& container, AppRouter& router, std::optional<QString> companyId,
                      bool fromWelcome, QWidget* parent = nullptr);

  // Whether the form holds the stored company (or is a new one).
  bool isLoaded() const { return loaded_; }
  // The company the form describes on top of `base`.
  Company fromForm(const Company& base) const;
  Future<void> save();

 private:
  void refresh();
  void load(const QList<Company>& companies);
  void fillRegimes();
  // Fills the NUI, town and legal form from a registry entry.
  void picked(const ArbkBusiness& entry);
  // The stored company with what was saved since the form was filled.
  std::optional<Company> newest();

  Watcher watcher_;
  AppRouter& router_;
  std::optional<QString> companyId_;
  bool fromWelcome_ = false;
  bool loaded_ = false;
  bool saving_ = false;
  std::optional<Company> stored_;
  std::vector<BusinessUnit> units_;
  CompanyModuleSet modules_{CompanyModule::accounting};
  InvoiceDesign design_{};
  bool shownLogo_ = false;
  PageHeader* header_ = nullptr;
  QPushButton* fiscal_ = nullptr;
  QPushButton* saveTop_ = nullptr;
  QPushButton* saveBottom_ = nullptr;
  QWidget* form_ = nullptr;
  EmptyState* missing_ = nullptr;
  QLabel* waiting_ = nullptr;
  QLabel* modulesTitle_ = nullptr;
  QLabel* modulesNote_ = nullptr;
  ModulePicker* picker_ = nullptr;
  QLabel* detailsTitle_ = nullptr;
  RegistryNameFieldHandle name_;
  // Every text field but the name, by its key.
  QMap<QString, FormField*> fields_;
  QLabel* legalFormLabel_ = nullptr;
  QComboBox* legalForm_ = nullptr;
  QLabel* sectorLabel_ = nullptr;
  QComboBox* sector_ = nullptr;
  QLabel* sectorHelp_ = nullptr;
  QLabel* regimeLabel_ = nullptr;
  QComboBox* regime_ = nullptr;
  QLabel* regimeHelp_ = nullptr;
  UnitsEditor* unitsEditor_ = nullptr;
  AppToggleRow* vatRegistered_ = nullptr;
  QLabel* designTitle_ = nullptr;
  QLabel* footerLabel_ = nullptr;
  QPlainTextEdit* footer_ = nullptr;
  QLabel* footerHelp_ = nullptr;
  QWidget* letterheadHolder_ = nullptr;
  LetterheadCard* letterhead_ = nullptr;
  InvoiceDesignPanel* designPanel_ = nullptr;
  QLabel* failure_ = nullptr;
};

}  // namespace vt
