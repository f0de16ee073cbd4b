#include "features/onboarding/presentation/staff_console_screen.h"

#include <QLabel>
#include <QTabBar>
#include <QTabWidget>
#include <QVBoxLayout>
#include <algorithm>

#include "features/onboarding/onboarding_texts.h"
#include "platform/l10n/app_l10n_provider.h"
#include "platform/l10n/inline_text.h"
#include "ui/text_label.h"

namespace vt {

StaffConsoleScreen::StaffConsoleScreen(const PageContext& page, QList<StaffConsoleTab> tabs, QWidget* parent)
    : QWidget(parent), watcher_(page.container, [this] { refresh(); }), shown_(std::move(tabs)) {
  setObjectName(QStringLiteral("StaffConsoleScreen"));
  std::stable_sort(shown_.begin(), shown_.end(),
                   [](const StaffConsoleTab& a, const StaffConsoleTab& b) { return a.order < b.order; });
  auto* layout = new QVBoxLayout(this);
  title_ = makeLabel({}, TextRole::headlineSmall, this);
  layout->addWidget(title_);
  tabs_ = new QTabWidget(this);
  tabs_->setObjectName(QStringLiteral("staffConsoleTabs"));
  tabs_->tabBar()->setObjectName(QStringLiteral("staffConsoleTabBar"));
  for (const StaffConsoleTab& tab : shown_) tabs_->addTab(tab.build(page), QString());
  layout->addWidget(tabs_, 1);
  refresh();
}

void StaffConsoleScreen::refresh() {
  const AppL10n& l10n = *watcher_.watch(appL10nProvider);
  title_->setText(onboarding_texts::administration.in(l10n));
  for (int i = 0; i < shown_.size(); ++i) tabs_->setTabText(i, shown_[i].title.in(l10n));
}

}  // namespace vt
