/*
 * Drives the controller, the journal, the balances and the mapping together on the local backend.
 * Tests that write do so through the controller or a repository and run drainEvents before they
 * look at the providers, because a change reaches those through events.
 */
#include <gtest/gtest.h>

#include "features/ledger/data/ledger_data_fixture.h"

namespace vt {
namespace {

TEST_F(LedgerDataTest, PostingTheSameEntryAgainReplacesItAndUnbalancedEntriesAreRefused) {
  start();
  ASSERT_TRUE(controllerState().hasValue()) << "starts done";
  const JournalEntry opening = entry("opening-c1-2024", {2024, 1, 1},
                                     {dr("1100", 5000), cr("2400", 3000), cr("3100", 2000)}, JournalSource::opening);
  EXPECT_TRUE(waitFor(controller().post(opening)));

  // The same id with other lines, still balanced: debits of 5000 and 1000 against a credit of
  // 6000. The journal must then hold this entry alone.
  JournalEntry again = opening;
  again.lines = {dr("1100", 5000), cr("2400", 6000), dr("3100", 1000)};
  EXPECT_TRUE(waitFor(controller().post(again)));
  drainEvents();
  EXPECT_EQ(journal().requireValue(), QList<JournalEntry>{again});
  EXPECT_FALSE(controllerState().isLoading());
  EXPECT_FALSE(controllerState().hasError());

  // Rounded to cents 100.00 against 99.99: refused without a write or a state
  // change. An entry without lines is balanced and written.
  EXPECT_FALSE(waitFor(controller().post(entry("m1", {2024, 2, 1}, {dr("1000", 100.0), cr("7000", 99.99)}))));
  EXPECT_FALSE(controllerState().isLoading());
  // 100.004 rounds to 100.00 and equals the credit, so the entry is accepted.
  EXPECT_TRUE(waitFor(controller().post(entry("m2", {2024, 2, 1}, {dr("1000", 100.004), cr("7000", 100.0)}))));
  EXPECT_TRUE(waitFor(controller().post(entry("m3", {2024, 2, 1}, {}))));
  drainEvents();
  EXPECT_EQ(idsOf(journal().requireValue()), (QStringList{"opening-c1-2024", "m2", "m3"}));
}

TEST_F(LedgerDataTest, BalancesFollowTheSelectedCompanysJournal) {
  start();
  ASSERT_TRUE(balances().hasValue());
  EXPECT_TRUE(balances().requireValue().net().isEmpty());

  auto repository = container->read(journalRepositoryProvider);
  // The sale is stored before the older capital entry, so the order checked below comes from the
  // dates and not from the writes.
  waitFor(repository->upsert(entry("sale", {2024, 3, 5}, {dr("1000", 100), cr("7000", 100)})));
  waitFor(repository->upsert(entry("capital", {2024, 3, 1}, {dr("1000", 50), cr("3000", 50)})));
  waitFor(
      repository->upsert(entry("close", {2024, 12, 31}, {dr("7000", 100), cr("3200", 100)}, JournalSource::yearClose)));
  // Its 999 would show up on account 1000 if entries of another company were let in.
  waitFor(repository->upsert(entry("elsewhere", {2024, 3, 2}, {dr("1000", 999), cr("7000", 999)}, JournalSource::manual,
                                   QStringLiteral("c2"))));
  drainEvents();
  EXPECT_EQ(idsOf(journal().requireValue()), (QStringList{"capital", "sale", "close"})) << "oldest first";
  EXPECT_DOUBLE_EQ(balances().requireValue().balance("1000"), 150.0);
  EXPECT_DOUBLE_EQ(balances().requireValue().classTotal(AccountClass::revenue, std::nullopt, QDate(2024, 12, 31)), 100.0)
      << "the closed year keeps its revenue";
  // Without a last day the close counts, and its debit of 100 on 7000 cancels the sale.
  EXPECT_DOUBLE_EQ(balances().requireValue().classTotal(AccountClass::revenue), 0.0) << "the close counts after it";

  waitFor(repository->remove(QStringLiteral("sale")));
  drainEvents();
  EXPECT_DOUBLE_EQ(balances().requireValue().balance("1000"), 50.0);
  // The close is still stored but does not count up to its own day; if it did, the total would be
  // -100.
  EXPECT_DOUBLE_EQ(balances().requireValue().classTotal(AccountClass::revenue, std::nullopt, QDate(2024, 12, 31)), 0.0);
}

TEST_F(LedgerDataTest, WithoutASelectedCompanyTheJournalIsOneEmptyListAndTheMappingTheDefaults) {
  // Nobody is signed in, which leaves no company selected although start still stores one.
  start({}, std::nullopt);
  EXPECT_EQ(journal().requireValue(), QList<JournalEntry>{});
  EXPECT_TRUE(balances().requireValue().net().isEmpty());
  EXPECT_EQ(waitFor(container->readFuture(accountMappingProvider)), AccountMapping::empty());
}

TEST_F(LedgerDataTest, PostingByTheMappingTakesTheCompanysStoredAccounts) {
  start();
  // Receives the mapping that postWithMapping has read, so the same function gives 1200 at first
  // and 1210 once the company's row is stored.
  const auto build = [](const AccountMapping& map) {
    return entry("je-inv-1", {2024, 4, 1}, {dr(map.of(AccountPurpose::receivables), 120), cr("7000", 120)},
                 JournalSource::saleInvoice);
  };
  EXPECT_TRUE(waitFor(controller().postWithMapping(build)));
  drainEvents();
  EXPECT_EQ(journal().requireValue().at(0).lines.at(0).account, "1200") << "no row: the default";

  const AccountMapping mapping = AccountMapping().set(AccountPurpose::receivables, QStringLiteral("1210"));
  waitFor(container->read(accountMappingRepositoryProvider)->upsert({.companyId = kCompany, .mapping = mapping}));
  drainEvents();
  EXPECT_EQ(waitFor(container->readFuture(accountMappingProvider)), mapping);
  EXPECT_TRUE(waitFor(controller().postWithMapping(build)));
  drainEvents();
  // Both postings use the id je-inv-1, so the second replaces the first.
  ASSERT_EQ(journal().requireValue().size(), 1);
  EXPECT_EQ(journal().requireValue().at(0).lines.at(0).account, "1210");
}

}  // namespace
}  // namespace vt
