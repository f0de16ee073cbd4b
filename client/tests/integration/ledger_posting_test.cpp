/*
 * Posts a rent entry twice through the ledger controller, for one contract and day but with the
 * rent raised in between, and then reads the company's journal with a direct query. The second
 * entry has to take the place of the first, which works through the id the two share.
 */
#include <gtest/gtest.h>

#include "features/ledger/data/journal_entry_codec.h"
#include "features/ledger/presentation/ledger_controller.h"
#include "features/rent/domain/rent_posting.h"
#include "hosted_accounts.h"
#include "platform/async/wait_for.h"
#include "platform/data/backend.h"
#include "platform/data/supabase_entity_repository.h"
#include "platform/state/state.h"
#include "platform/utils/id.h"

namespace vt::test {
namespace {

QList<JournalEntry> storedJournal(HostedClient& client, const QString& companyId) {
  const JournalEntryCodec codec;
  RestQuery query(codec.table());
  query.eq("company_id", companyId);
  return entitiesOf(codec, waitFor(client.select(query)), codec.table());
}

TEST(LedgerPosting, PostingTheSameRecordTwiceReplacesItsEntry) {
  const Member& owner = accounts().ownerA;
  auto client = signedIn(owner);
  const QString companyId = newCompany(*client, owner.firmId);
  ProviderContainer container({
      backendProvider.overrideWithValue(Backend::supabase),
      supabaseClientProvider.overrideWithValue(client),
  });
  const Subscription listening = container.listen(ledgerControllerProvider, {});
  LedgerController& controller = container.notifier(ledgerControllerProvider);

  RentContract contract{.id = newId(), .companyId = companyId, .monthlyRent = 500, .startsOn = {2024, 1, 1}};
  const JournalEntry first = posting::forRent(contract, {2024, 3, 1});
  ASSERT_TRUE(waitFor(controller.post(first)));
  contract.monthlyRent = 650;
  const JournalEntry second = posting::forRent(contract, {2024, 3, 1});
  // The amount must not enter the id: 500 and 650 give the same one, and without that the second
  // post would add a row.
  ASSERT_EQ(second.id, first.id);
  ASSERT_TRUE(waitFor(controller.post(second)));

  // The whole list is compared, so a leftover entry of 500 fails the test as well as a missing one
  // of 650.
  EXPECT_EQ(storedJournal(*client, companyId), QList<JournalEntry>{second});
}

}  // namespace
}  // namespace vt::test
