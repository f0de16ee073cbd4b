/*
 * Adds the shared overrides to the caller's, builds the container and stores the company before
 * the first provider is listened to, so the company is already there when the journal is first
 * read.
 */
#include "features/ledger/data/ledger_data_fixture.h"

namespace vt {

void LedgerDataTest::start(std::vector<Override> extra, std::optional<AppUser> user) {
  extra.push_back(currentUserProvider.overrideWithValue(user));
  extra.push_back(backendProvider.overrideWithValue(Backend::local));
  extra.push_back(sharedPreferencesProvider.overrideWithValue(preferences.store()));
  container = std::make_unique<ProviderContainer>(std::move(extra));
  waitFor(container->read(companiesRepositoryProvider)->upsert({.id = kCompany, .firmId = kFirm, .name = "Alfa"}));
  listening.push_back(container->listen(journalStreamProvider, {}));
  listening.push_back(container->listen(balancesProvider, {}));
  listening.push_back(container->listen(accountMappingProvider, {}));
  listening.push_back(container->listen(ledgerControllerProvider, {}));
  // Runs what the new listeners have queued.
  drainEvents();
}

}  // namespace vt
