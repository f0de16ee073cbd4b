#include "features/workspace/presentation/client_settings_screen.h"

#include <QButtonGroup>
#include <QHBoxLayout>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QStackedLayout>
#include <QTimer>
#include <QVBoxLayout>
#include <tuple>

#include "features/companies/companies_texts.h"
#include "features/companies/data/companies_controller.h"
#include "features/companies/data/companies_repository.h"
#include "features/companies/data/selected_company.h"
#include "features/companies/module_picker.h"
#include "features/firm/data/firm_lists.h"
#include "features/workspace/presentation/accountants_section.h"
#include "features/workspace/presentation/company_settings.h"
#include "features/workspace/workspace_texts.h"
#include "platform/l10n/app_l10n_provider.h"
#include "platform/theme/app_theme.h"
#include "ui/app_card.h"
#include "ui/app_icon.h"
#include "ui/app_switch.h"
#include "ui/page_body.h"
#include "ui/skeleton.h"
#include "ui/snack_bar.h"
#include "ui/text_label.h"

namespace vt {
namespace {

namespace texts = workspace_texts::client_settings;

constexpr AppIcon kApartment{0xea40};
constexpr AppIcon kApproval{0xe982};
constexpr int kMaxWidth = 1100;

QWidget* card(QWidget* content) { return new AppCard(content, {20, 18, 20, 18}); }

}  // namespace

ClientSettingsScreen::ClientSettingsScreen(ProviderContainer& container, QString companyId, QWidget* parent)
    : QWidget(parent), watcher_(container, [this] { refresh(); }), companyId_(std::move(companyId)) {
  setObjectName(QStringLiteral("ClientSettingsScreen"));
  pages_ = new QStackedLayout(this);
  auto* placeholder = new SkeletonPage(0);
  placeholder->setObjectName(QStringLiteral("clientSettingsLoading"));
  pages_->addWidget(placeholder);
  auto* scroller = new QWidget;
  content_ = new QWidget;
  content_->setObjectName(QStringLiteral("clientSettingsContent"));
  auto* column = new QVBoxLayout(content_);
  column->setContentsMargins(0, 0, 0, 32);
  column->setSpacing(0);
  setScrollingPage(scroller, content_, kMaxWidth);
  pages_->addWidget(scroller);
  // The page's company becomes the selected one once the page is up.
  QTimer::singleShot(0, this, [this] {
    ProviderContainer& held = watcher_.container();
    if (held.read(selectedCompanyIdProvider) != std::optional<QString>(companyId_))
      std::ignore = held.notifier(selectedCompanyIdProvider).select(companyId_);
  });
  refresh();
}

void ClientSettingsScreen::build(const Company& company) {
  ProviderContainer& container = watcher_.container();
  auto* column = static_cast<QVBoxLayout*>(content_->layout());

  auto* modules = new QWidget;
  auto* modulesColumn = new QVBoxLayout(modules);
  modulesColumn->setContentsMargins(0, 0, 0, 0);
  modulesColumn->setSpacing(8);
  modulesTitle_ = makeLabel({}, TextRole::titleMedium, modules);
  modulesColumn->addWidget(modulesTitle_);
  modulesNote_ = makeLabel({}, TextRole::bodySmall, modules);
  setTone(modulesNote_, QStringLiteral("muted"));
  modulesColumn->addWidget(modulesNote_);
  picker_ = new ModulePicker(container, modules);
  picker_->setSelected(company.modules);
  picker_->setOnChanged([this](const CompanyModuleSet& chosen) {
    if (company_) std::ignore = saveCompany(company_->copyWith({.modules = chosen}));
  });
  modulesColumn->addWidget(picker_);
  column->addWidget(card(modules));
  column->addSpacing(24);

  auto* admin = new QWidget;
  auto* adminColumn = new QVBoxLayout(admin);
  adminColumn->setContentsMargins(0, 0, 0, 0);
  adminColumn->setSpacing(8);
  adminTitle_ = makeLabel({}, TextRole::titleMedium, admin);
  adminColumn->addWidget(adminTitle_);
  negativeStock_ = new AppToggleRow({}, {}, company.allowNegativeStock, [this](bool on) {
    if (company_) std::ignore = saveCompany(company_->copyWith({.allowNegativeStock = on}));
  });
  negativeStock_->setObjectName(QStringLiteral("allowNegativeStock"));
  adminColumn->addWidget(negativeStock_);
  column->addWidget(card(admin));
  column->addSpacing(24);

  accountants_ = new AccountantsSection(container, company);
  column->addWidget(card(accountants_));
  column->addSpacing(24);

  profileNote_ = makeLabel({}, TextRole::bodyMedium);
  profileNote_->setWordWrap(true);
  setTone(profileNote_, QStringLiteral("muted"));
  column->addWidget(profileNote_);
  column->addSpacing(12);
  auto* segments = new QHBoxLayout;
  segments->setSpacing(0);
  auto* group = new QButtonGroup(content_);
  companySegment_ = new QPushButton;
  companySegment_->setObjectName(QStringLiteral("segment:company"));
  companySegment_->setIcon(kApartment.toIcon(18, [](const AppTheme& theme) { return theme.colors().onSurface; }));
  inkSegment_ = new QPushButton;
  inkSegment_->setObjectName(QStringLiteral("segment:ink"));
  inkSegment_->setIcon(kApproval.toIcon(18, [](const AppTheme& theme) { return theme.colors().onSurface; }));
  for (QPushButton* segment : {companySegment_, inkSegment_}) {
    segment->setProperty("variant", QStringLiteral("segment"));
    segment->setCheckable(true);
    group->addButton(segment);
    segments->addWidget(segment);
  }
  segments->addStretch();
  column->addLayout(segments);
  connect(companySegment_, &QPushButton::clicked, this, [this] { setPanel(0); });
  connect(inkSegment_, &QPushButton::clicked, this, [this] { setPanel(1); });
  column->addSpacing(16);
  panelHolder_ = new QWidget;
  auto* holder = new QVBoxLayout(panelHolder_);
  holder->setContentsMargins(0, 0, 0, 0);
  column->addWidget(panelHolder_);
  column->addStretch();
  showPanel();
}

void ClientSettingsScreen::setPanel(int panel) {
  if (panel == panel_) return;
  panel_ = panel;
  showPanel();
}

// A new panel each time: the profile starts again from the company as the
// page knows it.
void ClientSettingsScreen::showPanel() {
  if (!company_ || !panelHolder_) return;
  delete profile_;
  delete ink_;
  profile_ = nullptr;
  ink_ = nullptr;
  if (panel_ == 1) {
    ink_ = new CompanyInkPanel(watcher_.container(), *company_, panelHolder_);
    panelHolder_->layout()->addWidget(ink_);
  } else {
    profile_ = new CompanyProfilePanel(watcher_.container(), *company_, panelHolder_);
    panelHolder_->layout()->addWidget(profile_);
  }
  companySegment_->setChecked(panel_ == 0);
  inkSegment_->setChecked(panel_ == 1);
}

Future<void> ClientSettingsScreen::saveCompany(Company company) {
  ProviderContainer* container = &watcher_.container();
  const std::shared_ptr<const AppL10n> l10n = container->read(appL10nProvider);
  QPointer<ClientSettingsScreen> self(this);
  const Subscription holding = container->listen(companiesControllerProvider, {});
  Future<bool> saving = container->notifier(companiesControllerProvider).saveCompany(std::move(company));
  const bool saved = co_await saving;
  // The switch and the picker go back to what is stored; the reason shows.
  if (!saved && self) {
    self->refresh();
    showSnackBar(self, texts::notSaved.in(*l10n) + container->read(companiesControllerProvider).errorText());
  }
}

void ClientSettingsScreen::refresh() {
  const AppL10n& l10n = *watcher_.watch(appL10nProvider);
  const QList<Company>& companies = watcher_.watch(firmCompaniesProvider);
  std::optional<Company> company;
  for (const Company& each : companies)
    if (each.id == companyId_) {
      company = each;
      break;
    }
  pages_->setCurrentIndex(company ? 1 : 0);
  if (!company) return;
  const bool first = !company_;
  company_ = company;
  if (first) build(*company_);
  picker_->setSelected(company_->modules);
  negativeStock_->setValue(company_->allowNegativeStock);
  accountants_->setCompany(*company_);
  if (profile_) profile_->setCompany(*company_);
  modulesTitle_->setText(companies_texts::modules.in(l10n));
  modulesNote_->setText(companies_texts::menuFollowsModules.in(l10n));
  adminTitle_->setText(texts::administration.in(l10n));
  negativeStock_->setTitle(texts::allowNegativeStock.in(l10n));
  negativeStock_->setSubtitle(texts::allowNegativeStockNote.in(l10n));
  profileNote_->setText(texts::profileNote.in(l10n));
  companySegment_->setText(texts::company.in(l10n));
  // A button reads "&" as its shortcut mark.
  inkSegment_->setText(texts::stampAndSignature.in(l10n).replace(QLatin1Char('&'), QStringLiteral("&&")));
}

}  // namespace vt
