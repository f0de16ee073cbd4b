#pragma once

#include <QString>
#include <QWidget>
#include <optional>

#include "features/companies/domain/company.h"
#include "platform/async/future.h"
#include "platform/state/watcher.h"

class QLabel;
class QPushButton;
class QStackedLayout;

namespace vt {

class AccountantsSection;
class AppToggleRow;
class CompanyInkPanel;
class CompanyProfilePanel;
class ModulePicker;

// One client's settings on one scrolling page: its modules, the switch for
// selling without stock, its accountants, and on two segments its printed
// profile or its stamp and signature. The page selects its company.
class ClientSettingsScreen : public QWidget {
  Q_OBJECT

 public:
  ClientSettingsScreen(ProviderContainer& container, QString companyId, QWidget* parent = nullptr);

  // 0 the company profile, 1 the stamp and signature.
  void setPanel(int panel);
  int panel() const { return panel_; }

 private:
  void refresh();
  void build(const Company& company);
  void showPanel();
  Future<void> saveCompany(Company company);

  Watcher watcher_;
  QString companyId_;
  std::optional<Company> company_;
  int panel_ = 0;
  QStackedLayout* pages_ = nullptr;
  QWidget* content_ = nullptr;
  QLabel* modulesTitle_ = nullptr;
  QLabel* modulesNote_ = nullptr;
  ModulePicker* picker_ = nullptr;
  QLabel* adminTitle_ = nullptr;
  AppToggleRow* negativeStock_ = nullptr;
  AccountantsSection* accountants_ = nullptr;
  QLabel* profileNote_ = nullptr;
  QPushButton* companySegment_ = nullptr;
  QPushButton* inkSegment_ = nullptr;
  QWidget* panelHolder_ = nullptr;
  CompanyProfilePanel* profile_ = nullptr;
  CompanyInkPanel* ink_ = nullptr;
};

}  // namespace vt
