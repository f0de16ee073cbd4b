/*
 * Builds the state one side of the live benchmark runs on: a provider container with its lists
 * pinned to the input, then the input's closings written through that container's own repository.
 */
#include "office_board_live.h"

#include "features/auth/domain/current_user.h"
#include "features/companies/data/companies_repository.h"
#include "features/demo/data/demo_rows.h"
#include "features/firm/data/firm_lists.h"
#include "features/firm/data/firm_repository.h"
#include "features/settings/data/firm_settings_repository.h"
#include "platform/async/wait_for.h"
#include "platform/data/backend.h"
#include "platform/l10n/app_l10n_en.h"
#include "platform/l10n/app_l10n_provider.h"
#include "platform/preferences/preferences_service.h"

namespace vt::bench {

// `preferences` is a file path; the benchmark passes a different one for each side, so the two
// containers do not open the same preferences file.
std::unique_ptr<ProviderContainer> liveContainer(const ClosingBoardInput& in, const QString& preferences) {
  // Closings are left out of these overrides, since a pinned value would not follow the closings
  // the benchmark writes later. Tax agreements, invoices, rents and devices are pinned to empty
  // lists.
  auto container = std::make_unique<ProviderContainer>(std::vector<Override>{
      sharedPreferencesProvider.overrideWithValue(PreferencesStore::openFile(preferences)),
      backendProvider.overrideWithValue(Backend::local),
      currentUserProvider.overrideWithValue(AppUser{.id = QStringLiteral("u1"), .teamId = QStringLiteral("f1")}),
      companiesStreamProvider.overrideWithValue(in.companies),
      appL10nProvider.overrideWithValue(std::make_shared<const AppL10nEn>()),
      demoDayProvider.overrideWithValue(std::nullopt),
      officeCompanyIdProvider.overrideWithValue(std::optional<QString>()),
      firmBooksProvider.overrideWithValue(in.books),
      firmDeclarationsProvider.overrideWithValue(in.declarations),
      firmEmployeesProvider.overrideWithValue(in.employees),
      firmPayslipsProvider.overrideWithValue(in.payslips),
      firmTaxAgreementsProvider.overrideWithValue(QList<TaxAgreement>{}),
      firmInvoicesProvider.overrideWithValue(QList<Invoice>{}),
      firmRentsProvider.overrideWithValue(QList<RentContract>{}),
      firmDevicesProvider.overrideWithValue(QList<FiscalDevice>{}),
  });
  auto closings = container->read(closingsRepositoryProvider);
  // Each write is waited for before the next starts, so seeding does not run on into the timed
  // changes.
  for (const PeriodClosing& closing : in.closings) waitFor(closings->upsert(closing));
  return container;
}

}  // namespace vt::bench
