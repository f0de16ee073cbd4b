/*
 * Puts two pages made by the caller into tabs under a title. The constructor builds the widgets
 * without texts, then refresh() watches the language and writes the title and tab labels; it is
 * also the watcher's callback, so the texts are renewed without rebuilding the tabs.
 */
#include "features/companies/presentation/staff_console_screen.h"

#include <QLabel>
#include <QTabWidget>
#include <QVBoxLayout>

#include "platform/l10n/app_l10n_provider.h"
#include "platform/l10n/inline_text.h"
#include "ui/text_label.h"

namespace vt {

StaffConsoleScreen::StaffConsoleScreen(ProviderContainer& container, QWidget* applicationsTab,
                                       QWidget* fiscalRequestsTab, QWidget* parent)
    : QWidget(parent), watcher_(container, [this] { refresh(); }) {
  setObjectName(QStringLiteral("StaffConsoleScreen"));
  auto* layout = new QVBoxLayout(this);
  title_ = makeLabel({}, TextRole::headlineSmall, this);
  layout->addWidget(title_);
  tabs_ = new QTabWidget(this);
  tabs_->setObjectName(QStringLiteral("staffConsoleTabs"));
  // The order of these two calls sets the tab indexes 0 and 1 that refresh() labels by number.
  tabs_->addTab(applicationsTab, QString());
  tabs_->addTab(fiscalRequestsTab, QString());
  layout->addWidget(tabs_, 1);
  // Must follow the lines above, as refresh() uses title_ and tabs_ without a null check.
  refresh();
}

void StaffConsoleScreen::refresh() {
  const AppL10n& l10n = *watcher_.watch(appL10nProvider);
  title_->setText(tr3(l10n, QStringLiteral("Administration"), QStringLiteral("Administrimi"),
                      QStringLiteral("Administracija")));
  tabs_->setTabText(0, tr3(l10n, QStringLiteral("Company applications"), QStringLiteral("Aplikimet e bizneseve"),
                           QStringLiteral("Prijave firmi")));
  tabs_->setTabText(1, tr3(l10n, QStringLiteral("Fiscalisation requests"), QStringLiteral("Kërkesat për fiskalizim"),
                           QStringLiteral("Zahtevi za fiskalizaciju")));
}

}  // namespace vt
