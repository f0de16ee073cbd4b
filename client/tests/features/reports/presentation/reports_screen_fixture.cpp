/*
 * Sets up the provider container behind the report page tests, with a fixed user, company and
 * language and with streams and stores that the test holds itself.
 */
#include "features/reports/presentation/reports_screen_fixture.h"

namespace vt::test {

// The overrides use preferences, journalStore and forms, which the header declares before
// container, so they exist by now. The stream overrides capture this and read the fixture's
// controllers when they run.
ReportsScreenTest::ReportsScreenTest() {
  container = std::make_unique<ProviderContainer>(std::vector<Override>{
      sharedPreferencesProvider.overrideWithValue(preferences.store()),
      appL10nProvider.overrideWithValue(std::make_shared<const AppL10nEn>()),
      currentUserProvider.overrideWithValue(std::optional<AppUser>(AppUser{.id = "u1", .teamId = QStringLiteral("f1")})),
      selectedCompanyProvider.overrideWithValue(
          std::optional<Company>(Company{.id = "c1", .firmId = "f1", .name = "Example Co.", .nui = "811234567"})),
      journalStreamProvider.overrideWith([this](Ref&) { return journal.stream(); }),
      journalRepositoryProvider.overrideWithValue(std::shared_ptr<EntityRepository<JournalEntry>>(journalStore)),
      invoicesStreamProvider.overrideWith([this](Ref&) { return invoices.stream(); }),
      statementFormsRepositoryProvider.overrideWithValue(std::shared_ptr<StatementFormsRepository>(forms)),
  });
}

}  // namespace vt::test
