#include "features/workspace/presentation/client_page_screen.h"

#include <QPushButton>
#include <QStackedLayout>
#include <QTimer>
#include <QVBoxLayout>
#include <optional>
#include <tuple>

#include "features/companies/companies_module.h"
#include "features/companies/data/companies_repository.h"
#include "features/companies/data/selected_company.h"
#include "features/firm/data/firm_lists.h"
#include "features/home/dashboard_view.h"
#include "features/workspace/presentation/books_tab.h"
#include "features/workspace/presentation/declarations_tab.h"
#include "features/workspace/workspace_texts.h"
#include "navigation/app_router.h"
#include "platform/l10n/app_l10n_provider.h"
#include "ui/app_icon.h"
#include "ui/empty_state.h"
#include "ui/error_view.h"
#include "ui/page_body.h"
#include "ui/skeleton.h"

namespace vt {
namespace {

namespace texts = workspace_texts::client_page;

constexpr AppIcon kBusiness{0xe0af};

enum Face { loading, failed, missing, dashboard, tab };

// `content` in a holder of its own, without margins.
QWidget* holding(QWidget* content) {
  auto* holder = new QWidget;
  auto* column = new QVBoxLayout(holder);
  column->setContentsMargins(0, 0, 0, 0);
  if (content) column->addWidget(content);
  return holder;
}

}  // namespace

ClientPageScreen::ClientPageScreen(ProviderContainer& container, AppRouter& router, QString companyId, bool books,
                                   QWidget* parent)
    : QWidget(parent),
      watcher_(container, [this] { refresh(); }),
      router_(router),
      companyId_(std::move(companyId)),
      books_(books) {
  setObjectName(QStringLiteral("ClientPageScreen"));
  faces_ = new QStackedLayout(this);
  auto* skeleton = new SkeletonPage(0);
  skeleton->setObjectName(QStringLiteral("clientPageLoading"));
  faces_->addWidget(skeleton);
  failed_ = new ErrorView(container);
  failed_->setObjectName(QStringLiteral("clientPageError"));
  failed_->setRetry([&container] { container.invalidate(companiesStreamProvider); });
  faces_->addWidget(failed_);
  companies_ = new QPushButton;
  companies_->setObjectName(QStringLiteral("clientPageCompanies"));
  companies_->setProperty("variant", QStringLiteral("outlined"));
  connect(companies_, &QPushButton::clicked, this, [this] { router_.goNamed(routes::companies); });
  missing_ = new EmptyState(kBusiness, QString(), QString(), companies_);
  missing_->setObjectName(QStringLiteral("clientPageMissing"));
  faces_->addWidget(new PageBody(missing_, 1180));
  dashboardHolder_ = holding(nullptr);
  faces_->addWidget(dashboardHolder_);
  tabHolder_ = new QWidget;
  auto* content = new QWidget;
  content->setObjectName(QStringLiteral("clientPageContent"));
  tabColumn_ = new QVBoxLayout(content);
  tabColumn_->setContentsMargins(0, 12, 0, 32);
  tabColumn_->setSpacing(0);
  tabColumn_->addStretch(1);
  setScrollingPage(tabHolder_, content, 1100);
  faces_->addWidget(tabHolder_);
  // The page's company becomes the selected one once the page is up.
  QTimer::singleShot(0, this, [this] {
    ProviderContainer& held = watcher_.container();
    if (held.read(selectedCompanyIdProvider) != std::optional<QString>(companyId_))
      std::ignore = held.notifier(selectedCompanyIdProvider).select(companyId_);
  });
  refresh();
}

void ClientPageScreen::refresh() {
  const AppL10n& l10n = *watcher_.watch(appL10nProvider);
  missing_->setTitle(texts::notInOffice.in(l10n));
  companies_->setText(texts::companies.in(l10n));
  const AsyncValue<QList<Company>>& stream = watcher_.watch(companiesStreamProvider);
  const QList<Company>& companies = watcher_.watch(firmCompaniesProvider);
  if (!stream.valueOrNull()) {
    if (stream.hasError()) failed_->setError(stream.error());
    faces_->setCurrentIndex(stream.hasError() ? Face::failed : Face::loading);
    return;
  }
  const Company* company = nullptr;
  for (const Company& each : companies)
    if (each.id == companyId_) company = &each;
  if (!company) {
    faces_->setCurrentIndex(Face::missing);
    return;
  }
  if (!books_ && !company->has(CompanyModule::accounting)) {
    if (!dashboard_) {
      dashboard_ = makeDashboardView(watcher_.container(), router_);
      dashboardHolder_->layout()->addWidget(dashboard_);
    }
    faces_->setCurrentIndex(Face::dashboard);
    return;
  }
  if (!tab_) {
    tab_ = books_ ? static_cast<QWidget*>(new BooksTab(watcher_.container(), companyId_))
                  : new DeclarationsTab(watcher_.container(), router_, *company);
    tabColumn_->insertWidget(0, tab_);
  }
  faces_->setCurrentIndex(Face::tab);
}

}  // namespace vt
