/*
 * Waits until the company list and the office company id both have a value, then starts open()
 * once, with opening_ as the guard. What is visible depends on error_ alone: refresh() shows the
 * skeleton while it is empty and the failure panel once it holds a message. open() therefore
 * reports a failure by storing the text and calling refresh() again.
 */
#include "features/companies/presentation/my_business_screen.h"

#include <QPointer>
#include <QTimer>
#include <QVBoxLayout>

#include "features/companies/data/companies_controller.h"
#include "features/companies/data/companies_repository.h"
#include "features/companies/data/selected_company.h"
#include "features/home/home_module.h"
#include "features/settings/data/firm_settings_repository.h"
#include "navigation/app_router.h"
#include "platform/async/async_errors.h"
#include "platform/l10n/app_l10n_provider.h"
#include "platform/l10n/inline_text.h"
#include "ui/empty_state.h"
#include "ui/skeleton.h"

namespace vt {
namespace {

constexpr AppIcon kStorefront{0xea12};

}  // namespace

MyBusinessScreen::MyBusinessScreen(ProviderContainer& container, AppRouter& router, QWidget* parent)
    : QWidget(parent), watcher_(container, [this] { refresh(); }), router_(router) {
  setObjectName(QStringLiteral("MyBusinessScreen"));
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  placeholder_ = new SkeletonPage(3, this);
  failed_ = new EmptyState(kStorefront, QString(), QString(), nullptr, this);
  failed_->setObjectName(QStringLiteral("myBusinessFailed"));
  layout->addWidget(placeholder_);
  layout->addWidget(failed_);
  refresh();
}

void MyBusinessScreen::refresh() {
  const AppL10n& l10n = *watcher_.watch(appL10nProvider);
  const bool companies = watcher_.watch(companiesStreamProvider).hasValue();
  const bool office = watcher_.watch(officeCompanyIdProvider).hasValue();
  if (companies && office && !opening_) {
    opening_ = true;
    // The zero timer starts open() from the event loop, after this refresh() has returned. With
    // the screen as its context, the call is dropped if the screen is destroyed first.
    QTimer::singleShot(0, this, [this] { open(); });
  }
  placeholder_->setVisible(!error_);
  failed_->setVisible(error_.has_value());
  failed_->setTitle(tr3(l10n, QStringLiteral("My business"), QStringLiteral("Biznesi im"), QStringLiteral("Moja firma")));
  failed_->setMessage(error_.value_or(QString()));
}

Future<void> MyBusinessScreen::open() {
  // The screen can be destroyed during either wait, so self is tested after each one before a
  // member is used. The container and router are held as local pointers for the same reason.
  QPointer<MyBusinessScreen> self(this);
  ProviderContainer* container = &watcher_.container();
  AppRouter* router = &router_;
  try {
    Future<std::optional<Company>> ensuring = ensureOfficeCompany(*container);
    const std::optional<Company> company = co_await ensuring;
    if (!self) co_return;
    if (!company) {
      // Applying for companies: the own one comes with its approval.
      error_ = container->read(appL10nProvider)->settingsNoCompany;
      refresh();
      co_return;
    }
    Future<void> selecting = container->notifier(selectedCompanyIdProvider).select(company->id);
    co_await selecting;
    if (self) router->goNamed(routes::client);
  } catch (...) {
    // Failures of finding the company and of selecting it both end here. The exception has to be
    // turned into text inside the handler, where it is still current.
    if (!self) co_return;
    error_ = errorMessage(std::current_exception());
    refresh();
  }
}

}  // namespace vt
