/*
 * Runs the bank accounts stream on the local backend's demo data, once signed out and once as the
 * demo firm's user. Each case gets its own container and preferences, listens to the stream first
 * and selects the company afterwards, so the list has to follow the selection.
 */
#include <gtest/gtest.h>

#include <optional>

#include "features/auth/domain/current_user.h"
#include "features/bank/data/bank_accounts_repository.h"
#include "features/companies/data/selected_company.h"
#include "features/demo/domain/demo_seed.h"
#include "platform/async/wait_for.h"
#include "platform/data/backend.h"
#include "platform/preferences/preferences_service.h"
#include "platform/state/state.h"
#include "support/temporary_preferences.h"

namespace vt {
namespace {

TEST(BankAccountsStream, ListsTheSelectedCompanysAccountsAndNothingWithoutOne) {
  struct Case {
    std::optional<AppUser> user;
    int accounts;
  };
  // Counted from the seed rather than written down, so the expected number follows the demo data
  // when it changes.
  int selectedCompanysAccounts = 0;
  for (const BankAccount& account : DemoSeed::bankAccounts())
    if (account.companyId == QStringLiteral("co-consulting")) ++selectedCompanysAccounts;
  for (const Case& c : {Case{std::nullopt, 0}, Case{AppUser{.id = demoFirmId}, selectedCompanysAccounts}}) {
    test::TemporaryPreferences preferences;
    ProviderContainer container({
        currentUserProvider.overrideWithValue(c.user),
        backendProvider.overrideWithValue(Backend::local),
        sharedPreferencesProvider.overrideWithValue(preferences.store()),
    });
    const Subscription watching = container.listen(bankAccountsStreamProvider, {});
    drainEvents();
    // Signed out, nothing is selected, and the read below still needs a value: an empty list, not
    // an error.
    if (c.user) waitFor(container.notifier(selectedCompanyIdProvider).select(QStringLiteral("co-consulting")));
    drainEvents();
    const QList<BankAccount> listed = container.read(bankAccountsStreamProvider).requireValue();
    EXPECT_EQ(listed.size(), c.accounts);
    for (const BankAccount& account : listed) EXPECT_EQ(account.companyId, "co-consulting");
  }
}

}  // namespace
}  // namespace vt
