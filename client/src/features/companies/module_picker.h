#pragma once

#include <QList>
#include <QWidget>
#include <functional>
#include <optional>

#include "features/companies/domain/company_module.h"
#include "platform/state/watcher.h"

class QGridLayout;
class QLabel;

namespace vt {

class AppCard;
class IconView;

// The module's subtitle in the active language.
inline QString moduleSubtitle(const AppL10n& l10n, CompanyModule module) { return subtitle(module, l10n); }

namespace module_picking {
// The set after a tap on `module`: removed when present (none when it was
// the last one: a company keeps at least one module), else added at the end.
std::optional<CompanyModuleSet> toggled(const CompanyModuleSet& selected, CompanyModule module);
// Three columns from 720 wide, two from 440, else one.
int columnsFor(int width);
}  // namespace module_picking

// The seven module cards through which a company's modules are switched on
// and off. The parent keeps the set and gives each new one back.
class ModulePicker : public QWidget {
  Q_OBJECT

 public:
  explicit ModulePicker(ProviderContainer& container, QWidget* parent = nullptr);

  void setSelected(const CompanyModuleSet& selected);
  const CompanyModuleSet& selected() const { return selected_; }
  void setOnChanged(std::function<void(const CompanyModuleSet&)> onChanged);
  int columns() const { return columns_; }

 protected:
  void resizeEvent(QResizeEvent* event) override;

 private:
  struct Card {
    CompanyModule module;
    AppCard* frame = nullptr;
    IconView* icon = nullptr;
    QLabel* title = nullptr;
    QLabel* subtitle = nullptr;
    IconView* check = nullptr;
  };

  void refresh();
  void arrange();

  Watcher watcher_;
  CompanyModuleSet selected_;
  std::function<void(const CompanyModuleSet&)> onChanged_;
  QGridLayout* grid_ = nullptr;
  QList<Card> cards_;
  int columns_ = 0;
};

}  // namespace vt
