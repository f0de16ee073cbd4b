#include <gtest/gtest.h>

#include "features/audit/data/supabase_audit_repository.h"
#include "features/ledger/data/journal_entry_codec.h"
#include "hosted_accounts.h"
#include "platform/async/wait_for.h"
#include "platform/data/supabase_entity_repository.h"
#include "platform/utils/id.h"

namespace vt::test {
namespace {

TEST(AuditLog, AJournalWriteIsLoggedForTheFirmAndTheChainHoldsWhileAnotherFirmSeesNothing) {
  auto client = signedIn(accounts().ownerA);
  const QString companyId = newCompany(*client, accounts().ownerA.firmId);
  const JournalEntryCodec codec;
  const JournalEntry entry{.id = newId(),
                           .companyId = companyId,
                           .date = {2024, 3, 1},
                           .description = "Moving money",
                           .lines = {{.account = "1100", .debit = 250}, {.account = "1000", .credit = 250}},
                           .source = JournalSource::transfer,
                           .number = 1};
  waitFor(client->upsert(codec.table(), codec.toRow(entry)));

  SupabaseAuditRepository log(client);
  const QList<AuditEntry> all = waitFor(log.list(companyId, std::nullopt, std::nullopt));
  ASSERT_EQ(all.size(), 2);
  EXPECT_GT(all[0].id, all[1].id) << "newest first";
  EXPECT_EQ(all[0].tableName, "journal_entries");
  EXPECT_EQ(all[0].rowId, entry.id);
  EXPECT_EQ(all[0].action, "insert");
  EXPECT_EQ(all[0].actorEmail, q(accounts().ownerA.email));
  EXPECT_TRUE(all[0].after.has_value());
  EXPECT_EQ(all[1].tableName, "companies");

  const QList<AuditEntry> journal = waitFor(log.list(companyId, std::nullopt, QStringLiteral("journal_entries")));
  ASSERT_EQ(journal.size(), 1);
  EXPECT_EQ(journal[0].id, all[0].id);
  EXPECT_TRUE(waitFor(log.list(companyId, QDateTime::currentDateTime().addDays(1), std::nullopt)).isEmpty());

  EXPECT_EQ(waitFor(log.verify(companyId)), (AuditVerification{.ok = true, .checkedCount = 2}));

  SupabaseAuditRepository otherFirm(signedIn(accounts().ownerB));
  EXPECT_TRUE(waitFor(otherFirm.list(companyId, std::nullopt, std::nullopt)).isEmpty());
}

}  // namespace
}  // namespace vt::test
