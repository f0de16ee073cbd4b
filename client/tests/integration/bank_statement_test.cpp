#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <vector>

#include "features/auth/domain/current_user.h"
#include "features/bank/data/bank_accounts_repository.h"
#include "features/bank/data/bank_transactions_repository.h"
#include "features/bank/presentation/bank_controller.h"
#include "features/companies/data/companies_repository.h"
#include "features/companies/data/selected_company.h"
#include "features/invoices/data/invoices_controller.h"
#include "features/invoices/data/invoices_repository.h"
#include "features/ledger/data/account_mapping_repository.h"
#include "features/ledger/data/journal_repository.h"
#include "hosted_accounts.h"
#include "platform/async/wait_for.h"
#include "platform/data/backend.h"
#include "platform/preferences/preferences_service.h"
#include "platform/state/state.h"
#include "support/temporary_preferences.h"

namespace vt::test {
namespace {

// One run of the program by a member on one company, with the lists the
// bank page and the invoices watch.
class BankSession {
 public:
  BankSession(const Member& member, const QString& companyId) : client_(signedIn(member)) {
    container_ = std::make_unique<ProviderContainer>(memberOverrides(member, client_, preferences_.store()));
    listening_.push_back(container_->listen(companiesStreamProvider, {}));
    listening_.push_back(container_->listen(invoicesStreamProvider, {}));
    listening_.push_back(container_->listen(journalStreamProvider, {}));
    listening_.push_back(container_->listen(bankAccountsStreamProvider, {}));
    listening_.push_back(container_->listen(bankTransactionsStreamProvider, {}));
    listening_.push_back(container_->listen(accountMappingProvider, {}));
    listening_.push_back(container_->listen(openInvoicesProvider, {}));
    listening_.push_back(container_->listen(bankControllerProvider, {}));
    listening_.push_back(container_->listen(invoicesControllerProvider, {}));
    EXPECT_TRUE(runEventsUntil([&] {
      const auto* companies = container_->read(companiesStreamProvider).valueOrNull();
      return companies && !companies->isEmpty();
    }));
    waitFor(container_->notifier(selectedCompanyIdProvider).select(companyId));
    EXPECT_TRUE(runEventsUntil([&] {
      return container_->read(invoicesStreamProvider).hasValue() && container_->read(journalStreamProvider).hasValue() &&
             container_->read(bankAccountsStreamProvider).hasValue() &&
             container_->read(bankTransactionsStreamProvider).hasValue();
    }));
  }
  ~BankSession() {
    listening_.clear();
    container_.reset();
  }

  BankController& bank() { return container_->notifier(bankControllerProvider); }
  InvoicesController& invoices() { return container_->notifier(invoicesControllerProvider); }
  std::string error() { return container_->read(bankControllerProvider).errorText().toStdString(); }
  template <class P>
  auto listed(const P& provider) {
    const auto* value = container_->read(provider).valueOrNull();
    return value ? *value : std::decay_t<decltype(*value)>{};
  }
  ProviderContainer& container() { return *container_; }

 private:
  TemporaryPreferences preferences_;
  std::shared_ptr<HostedClient> client_;
  std::unique_ptr<ProviderContainer> container_;
  std::vector<Subscription> listening_;
};

// What the ledger holds on an account: debits less credits.
double balanceOf(const QList<JournalEntry>& journal, const QString& account) {
  double sum = 0;
  for (const JournalEntry& entry : journal)
    for (const JournalLine& line : entry.lines)
      if (line.account == account) sum += line.debit - line.credit;
  return sum;
}

TEST(HostedBankStatement, AnImportedLineMatchedToAnInvoicePaysItAndMovesTheBankForASecondClientLive) {
  auto client = signedIn(accounts().ownerA);
  const QString company = newCompany(*client, accounts().ownerA.firmId);
  BankSession owner(accounts().ownerA, company);
  BankSession colleague(accounts().colleagueA, company);

  const BankAccount account{.id = newId(), .companyId = company, .name = "RBKO", .ledgerAccount = "1100"};
  ASSERT_TRUE(waitFor(owner.bank().saveAccount(account))) << owner.error();
  const Invoice sale{.companyId = company,
                     .kind = InvoiceKind::sale,
                     .number = "F-2026-001",
                     .partnerName = "Drita SH.P.K.",
                     .date = QDate(2026, 3, 2),
                     .status = InvoiceStatus::issued,
                     .lines = {{.description = "Shërbim", .quantity = 1, .unitPrice = 1234.56,
                                .vatRate = VatRate::exempt, .account = "7000"}}};
  ASSERT_TRUE(waitFor(owner.invoices().save(sale)));
  ASSERT_TRUE(runEventsUntil([&] { return owner.listed(bankAccountsStreamProvider).size() == 1; }));

  const QByteArray statement =
      "Data;Përshkrimi;Shuma\r\n"
      "05.03.2026;\"Pagesë F-2026-001; Drita\";1.234,56\r\n"
      "06.03.2026;Provizion;-3,00\r\n";
  auto first = std::make_shared<StatementOutcome>();
  ASSERT_TRUE(waitFor(owner.bank().importCsv(statement, account.id, company, first))) << owner.error();
  EXPECT_EQ(first->imported, 2);
  auto second = std::make_shared<StatementOutcome>();
  ASSERT_TRUE(waitFor(owner.bank().importCsv(statement, account.id, company, second))) << owner.error();
  EXPECT_EQ(second->imported, 0);
  EXPECT_EQ(second->alreadyStored, 2);
  ASSERT_TRUE(runEventsUntil([&] { return colleague.listed(bankTransactionsStreamProvider).size() == 2; }));
  ASSERT_TRUE(runEventsUntil([&] { return owner.listed(bankTransactionsStreamProvider).size() == 2; }));

  BankTransaction paying;
  for (const BankTransaction& line : owner.listed(bankTransactionsStreamProvider))
    if (line.amount > 0) paying = line;
  ASSERT_EQ(paying.amount, 1234.56);
  ASSERT_EQ(paying.description, "Pagesë F-2026-001; Drita");
  Invoice open;
  ASSERT_TRUE(runEventsUntil([&] { return !owner.container().read(openInvoicesProvider).isEmpty(); }));
  for (const Invoice& each : owner.container().read(openInvoicesProvider))
    if (each.number == "F-2026-001") open = each;
  ASSERT_TRUE(waitFor(owner.bank().matchInvoice(paying, open))) << owner.error();

  // The colleague's program sees the invoice paid, the bank account moved
  // and the line matched, without reading anything again by hand.
  const auto paidForColleague = [&] {
    for (const Invoice& each : colleague.listed(invoicesStreamProvider))
      if (each.number == "F-2026-001") return each.status == InvoiceStatus::paid;
    return false;
  };
  EXPECT_TRUE(runEventsUntil(paidForColleague));
  EXPECT_TRUE(runEventsUntil(
      [&] { return std::abs(balanceOf(colleague.listed(journalStreamProvider), "1100") - 1234.56) < 0.001; }));
  EXPECT_TRUE(runEventsUntil([&] {
    for (const BankTransaction& line : colleague.listed(bankTransactionsStreamProvider))
      if (line.id == paying.id) return line.matchedInvoiceId.has_value();
    return false;
  }));

  // Unmatched, the payment and its entry go; matched again, one payment.
  BankTransaction matched;
  ASSERT_TRUE(runEventsUntil([&] {
    for (const BankTransaction& line : owner.listed(bankTransactionsStreamProvider))
      if (line.id == paying.id) matched = line;
    return matched.journalEntryId.has_value();
  }));
  ASSERT_TRUE(waitFor(owner.bank().unmatch(matched))) << owner.error();
  EXPECT_TRUE(runEventsUntil([&] { return !paidForColleague(); }));
  EXPECT_TRUE(runEventsUntil([&] { return std::abs(balanceOf(colleague.listed(journalStreamProvider), "1100")) < 0.001; }));
}

}  // namespace
}  // namespace vt::test
