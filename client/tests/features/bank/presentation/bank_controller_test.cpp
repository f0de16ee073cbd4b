/*
 * Drives the bank controller against the local backend and checks what it leaves behind: statement
 * lines, invoices, cash movements and journal entries. Importing, matching and till movements go
 * through the controller, and the tests then read the streams, not only the returned flag. Undoing
 * a match or deleting a movement must take its journal entry away as well. The streams catch up
 * through the event loop, so events are drained before a read.
 */
#include <gtest/gtest.h>

#include <QStringList>
#include <memory>
#include <optional>
#include <vector>

#include "features/auth/domain/current_user.h"
#include "features/bank/data/bank_accounts_repository.h"
#include "features/bank/data/bank_transactions_repository.h"
#include "features/bank/data/cash_movements_repository.h"
#include "features/bank/presentation/bank_controller.h"
#include "features/companies/data/companies_repository.h"
#include "features/companies/data/selected_company.h"
#include "features/demo/data/demo_rows.h"
#include "features/invoices/data/invoices_repository.h"
#include "features/ledger/data/account_mapping_repository.h"
#include "features/ledger/data/journal_repository.h"
#include "platform/async/wait_for.h"
#include "platform/data/backend.h"
#include "platform/preferences/preferences_service.h"
#include "platform/state/state.h"
#include "support/temporary_preferences.h"

namespace vt {
namespace {

const QString kCompany = QStringLiteral("c1");

// The local backend with empty tables, company "c1" selected and one bank
// account "ba1" on ledger account "1100"; the lists and the controller are
// listened to, as the bank screen would.
class BankControllerTest : public ::testing::Test {
 protected:
  // Company, selection and account are in place before the streams are listened to, and the drain
  // lets them deliver their first lists before a test begins.
  void SetUp() override {
    container = std::make_unique<ProviderContainer>(std::vector<Override>{
        currentUserProvider.overrideWithValue(AppUser{.id = QStringLiteral("u1"), .teamId = QStringLiteral("f1")}),
        backendProvider.overrideWithValue(Backend::local),
        sharedPreferencesProvider.overrideWithValue(preferences.store()),
        demoDayProvider.overrideWithValue(std::nullopt),
    });
    waitFor(container->read(companiesRepositoryProvider)
                ->upsert({.id = kCompany, .firmId = QStringLiteral("f1"), .name = "Alfa"}));
    waitFor(container->notifier(selectedCompanyIdProvider).select(kCompany));
    waitFor(container->read(bankAccountsRepositoryProvider)
                ->upsert({.id = "ba1", .companyId = kCompany, .name = "RBKO", .ledgerAccount = "1100"}));
    listening.push_back(container->listen(bankAccountsStreamProvider, {}));
    listening.push_back(container->listen(bankTransactionsStreamProvider, {}));
    listening.push_back(container->listen(cashMovementsStreamProvider, {}));
    listening.push_back(container->listen(journalStreamProvider, {}));
    listening.push_back(container->listen(bankControllerProvider, {}));
    drainEvents();
  }

  BankController& controller() { return container->notifier(bankControllerProvider); }
  // Drains first, since a finished write reaches the stream through the event loop; the list could
  // otherwise be the one from before it.
  QList<BankTransaction> lines() {
    drainEvents();
    return container->read(bankTransactionsStreamProvider).requireValue();
  }
  QList<JournalEntry> journal() {
    drainEvents();
    return container->read(journalStreamProvider).requireValue();
  }
  // Stores an unmatched line and returns the copy as made. That copy does not change when the
  // stored line is matched, so tests read the line again before unmatching it.
  BankTransaction line(const char* id, double amount) {
    BankTransaction made{.id = QString::fromUtf8(id),
                         .companyId = kCompany,
                         .bankAccountId = "ba1",
                         .date = {2025, 3, 4},
                         .amount = amount,
                         .description = "Provizion"};
    waitFor(container->read(bankTransactionsRepositoryProvider)->upsert(made));
    drainEvents();
    return made;
  }

  // Members are destroyed in reverse order: the subscriptions go before the container, and the
  // container before the preferences whose store it was given.
  test::TemporaryPreferences preferences;
  std::unique_ptr<ProviderContainer> container;
  std::vector<Subscription> listening;
};

TEST_F(BankControllerTest, ImportingTheSameStatementTwiceStoresNothingNewAndReportsWhatItSkipped) {
  const QByteArray file =
      "Data;Pershkrimi;Shuma\n"
      "04.03.2025;Kafe;2,50\n"
      "04.03.2025;Kafe;2,50\n"
      "05.03.2025;Gabim;xyz\n";
  // Shared with the controller's task, which fills it in while it runs; the counts are read once
  // waitFor has returned.
  auto first = std::make_shared<StatementOutcome>();
  ASSERT_TRUE(waitFor(controller().importCsv(file, "ba1", kCompany, first)));
  // The two equal Kafe lines are both stored, and the unreadable row does not keep them out. It is
  // reported as row 4, with the header as row 1.
  EXPECT_EQ(first->imported, 2);
  EXPECT_EQ(first->alreadyStored, 0);
  ASSERT_EQ(first->problems.size(), 1);
  EXPECT_EQ(first->problems.first().row, 4);
  EXPECT_EQ(lines().size(), 2);

  auto second = std::make_shared<StatementOutcome>();
  ASSERT_TRUE(waitFor(controller().importCsv(file, "ba1", kCompany, second)));
  EXPECT_EQ(second->imported, 0);
  EXPECT_EQ(second->alreadyStored, 2);
  EXPECT_EQ(lines().size(), 2);
}

TEST_F(BankControllerTest, AnAccountMatchPostsTheLineAndUnmatchingTakesTheEntryBack) {
  struct Case {
    const char* id;
    double amount;
    const char* code;
    const char* debit;
    const char* credit;
  };
  // Money in debits the bank's 1100 and credits the chosen account; money out turns this round,
  // and the posted amount is 100 for -100 as well.
  for (const Case& c : {Case{"in", 100, "7000", "1100", "7000"}, Case{"out", -100, "2000", "2000", "1100"}}) {
    const BankTransaction made = line(c.id, c.amount);
    ASSERT_TRUE(waitFor(controller().matchAccount(made, c.code)));
    const QString entryId = QStringLiteral("je-bank-") + c.id;
    BankTransaction matched;
    // The stored line carries the links that made does not have, and unmatch below is given this
    // one.
    for (const BankTransaction& each : lines())
      if (each.id == c.id) matched = each;
    EXPECT_EQ(matched.matchedAccount, c.code);
    EXPECT_EQ(matched.journalEntryId, entryId);
    const QList<JournalEntry> entries = journal();
    ASSERT_EQ(entries.size(), 1);
    EXPECT_EQ(entries.first().id, entryId);
    EXPECT_EQ(entries.first().lines.at(0).account, c.debit);
    EXPECT_EQ(entries.first().lines.at(0).debit, 100);
    EXPECT_EQ(entries.first().lines.at(1).account, c.credit);

    ASSERT_TRUE(waitFor(controller().unmatch(matched)));
    EXPECT_TRUE(journal().isEmpty());
    for (const BankTransaction& each : lines())
      if (each.id == c.id) {
        EXPECT_FALSE(each.isMatched());
      }
  }
}

TEST_F(BankControllerTest, MatchUnmatchAndMatchAgainLeaveOnePaymentAndOneEntry) {
  listening.push_back(container->listen(invoicesStreamProvider, {}));
  listening.push_back(container->listen(accountMappingProvider, {}));
  // One unit at 100 with the zero rate: the line of 100 settles it in full, which is what turns
  // the status to paid.
  const Invoice sale{.id = "s1",
                     .companyId = kCompany,
                     .kind = InvoiceKind::sale,
                     .number = "F-2025-001",
                     .partnerName = "Demo Grup",
                     .date = {2025, 3, 1},
                     .status = InvoiceStatus::issued,
                     .lines = {InvoiceLine{.quantity = 1, .unitPrice = 100, .vatRate = VatRate::zero}}};
  waitFor(container->read(invoicesRepositoryProvider)->upsert(sale));
  drainEvents();
  const auto storedSale = [&] {
    drainEvents();
    for (const Invoice& each : container->read(invoicesStreamProvider).requireValue())
      if (each.id == "s1") return each;
    return Invoice{};
  };
  const auto storedLine = [&] {
    for (const BankTransaction& each : lines())
      if (each.id == "l1") return each;
    return BankTransaction{};
  };
  const BankTransaction made = line("l1", 100);

  ASSERT_TRUE(waitFor(controller().matchInvoice(made, sale)));
  ASSERT_EQ(storedSale().payments.size(), 1u);
  EXPECT_EQ(storedSale().status, InvoiceStatus::paid);
  // Here the entry belongs to the payment and takes its identifier from it, unlike a match on an
  // account, where it comes from the line.
  const QString entry = QStringLiteral("je-pay-") + storedSale().payments.front().id;
  EXPECT_EQ(storedLine().matchedInvoiceId, "s1");
  EXPECT_EQ(storedLine().journalEntryId, entry);
  ASSERT_EQ(journal().size(), 1);
  EXPECT_EQ(journal().first().id, entry);

  ASSERT_TRUE(waitFor(controller().unmatch(storedLine())));
  // The payment itself is removed, so the invoice falls back from paid to issued.
  EXPECT_TRUE(storedSale().payments.empty());
  EXPECT_EQ(storedSale().status, InvoiceStatus::issued);
  EXPECT_TRUE(journal().isEmpty());
  EXPECT_FALSE(storedLine().isMatched());

  // Line and invoice are read afresh, as made and sale date from before the first match. A payment
  // left over would make the count two.
  ASSERT_TRUE(waitFor(controller().matchInvoice(storedLine(), storedSale())));
  EXPECT_EQ(storedSale().payments.size(), 1u);
  EXPECT_EQ(journal().size(), 1);
}

TEST_F(BankControllerTest, AMatchOnAnAccountThatIsNotListedWritesNothing) {
  BankTransaction orphan = line("l1", 5);
  // Changed only in this copy; the stored line still names ba1. No listed account means no ledger
  // account to post against.
  orphan.bankAccountId = "gone";
  EXPECT_FALSE(waitFor(controller().matchAccount(orphan, "7000")));
  EXPECT_TRUE(container->read(bankControllerProvider).hasError());
  EXPECT_TRUE(journal().isEmpty());
}

TEST_F(BankControllerTest, ATillMovementIsStoredWithItsEntryAndDeletedWithIt) {
  const CashMovement deposit{.id = "m1", .companyId = kCompany, .date = {2025, 3, 4}, .kind = "in", .amount = 5000};
  ASSERT_TRUE(waitFor(controller().addCashMovement(deposit)));
  // Saved again, as after a failed first attempt: nothing doubles.
  ASSERT_TRUE(waitFor(controller().addCashMovement(deposit)));
  drainEvents();
  // The movement keeps its identifier m1, so the second save lands on the same movement and on the
  // same entry, je-cash-m1.
  EXPECT_EQ(container->read(cashMovementsStreamProvider).requireValue().size(), 1);
  const QList<JournalEntry> entries = journal();
  ASSERT_EQ(entries.size(), 1);
  EXPECT_EQ(entries.first().id, "je-cash-m1");
  EXPECT_EQ(entries.first().lines.at(0).account, "1000");
  // 5000 cents are posted as 50.
  EXPECT_EQ(entries.first().lines.at(0).debit, 50);

  ASSERT_TRUE(waitFor(controller().deleteCashMovement(deposit)));
  drainEvents();
  EXPECT_TRUE(container->read(cashMovementsStreamProvider).requireValue().isEmpty());
  EXPECT_TRUE(journal().isEmpty());
}

}  // namespace
}  // namespace vt
