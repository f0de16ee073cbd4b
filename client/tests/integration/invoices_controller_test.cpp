#include <gtest/gtest.h>

#include <QHash>
#include <cmath>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "features/auth/domain/current_user.h"
#include "features/bank/data/bank_accounts_repository.h"
#include "features/companies/data/companies_repository.h"
#include "features/companies/data/selected_company.h"
#include "features/invoices/data/invoice_codec.h"
#include "features/invoices/data/invoices_controller.h"
#include "features/invoices/data/invoices_repository.h"
#include "features/invoices/invoices_texts.h"
#include "features/items/data/items_codec.h"
#include "features/items/data/items_repository.h"
#include "features/ledger/data/account_mapping_repository.h"
#include "features/ledger/data/journal_entry_codec.h"
#include "features/ledger/data/journal_repository.h"
#include "hosted_accounts.h"
#include "platform/async/wait_for.h"
#include "platform/data/backend.h"
#include "platform/data/rest_error.h"
#include "platform/l10n/app_l10n_provider.h"
#include "platform/data/supabase_entity_repository.h"
#include "platform/preferences/preferences_service.h"
#include "platform/state/state.h"
#include "platform/utils/id.h"
#include "support/temporary_preferences.h"

namespace vt::test {
namespace {

// One run of the program by a member, working on one company: its lists
// and the invoices controller are listened to, as the screens would.
class Session {
 public:
  Session(const Member& member, const QString& companyId) : client_(signedIn(member)) {
    container_ = std::make_unique<ProviderContainer>(std::vector<Override>{
        backendProvider.overrideWithValue(Backend::supabase),
        supabaseClientProvider.overrideWithValue(client_),
        sharedPreferencesProvider.overrideWithValue(preferences_.store()),
        currentUserProvider.overrideWithValue(
            std::optional<AppUser>(AppUser{.id = q(member.userId), .email = q(member.email), .teamId = q(member.firmId)})),
    });
    listening_.push_back(container_->listen(companiesStreamProvider, {}));
    listening_.push_back(container_->listen(invoicesStreamProvider, {}));
    listening_.push_back(container_->listen(journalStreamProvider, {}));
    listening_.push_back(container_->listen(itemsStreamProvider, {}));
    listening_.push_back(container_->listen(bankAccountsStreamProvider, {}));
    listening_.push_back(container_->listen(accountMappingProvider, {}));
    listening_.push_back(container_->listen(invoicesControllerProvider, {}));
    EXPECT_TRUE(runEventsUntil([&] {
      const auto& companies = container_->read(companiesStreamProvider);
      return companies.valueOrNull() && companies.valueOrNull()->size() > 0;
    }));
    waitFor(container_->notifier(selectedCompanyIdProvider).select(companyId));
    EXPECT_TRUE(runEventsUntil([&] {
      return container_->read(selectedCompanyIdProvider) == companyId &&
             container_->read(invoicesStreamProvider).hasValue() && container_->read(journalStreamProvider).hasValue();
    }));
  }
  ~Session() {
    listening_.clear();
    container_.reset();
  }

  InvoicesController& controller() { return container_->notifier(invoicesControllerProvider); }
  std::string error() { return container_->read(invoicesControllerProvider).errorText().toStdString(); }
  std::string say(const InlineText& text) { return text.in(*container_->read(appL10nProvider)).toStdString(); }
  HostedClient& client() { return *client_; }

 private:
  TemporaryPreferences preferences_;
  std::shared_ptr<HostedClient> client_;
  std::unique_ptr<ProviderContainer> container_;
  std::vector<Subscription> listening_;
};

Invoice sale(const QString& companyId, const char* number, double amount, DocType type = DocType::saleLocal,
             std::optional<QString> itemId = std::nullopt, double quantity = 1) {
  return {.companyId = companyId,
          .kind = InvoiceKind::sale,
          .number = q(number),
          .partnerName = "Drita SH.P.K.",
          .date = QDate(2026, 3, 2),
          .dueDate = QDate(2026, 4, 1),
          .status = InvoiceStatus::issued,
          .lines = {{.itemId = itemId,
                     .description = "Shërbim",
                     .quantity = quantity,
                     .unitPrice = amount / quantity,
                     .vatRate = VatRate::exempt,
                     .account = "7000"}},
          .docType = type};
}

template <class Codec>
auto rowsOf(HostedClient& client, const QString& column, const QString& value) {
  const Codec codec;
  RestQuery query(codec.table());
  query.eq(column, value);
  return entitiesOf(codec, waitFor(client.select(query)), codec.table());
}

class HostedInvoicesController : public ::testing::Test {
 protected:
  void SetUp() override {
    auto client = signedIn(accounts().ownerA);
    company_ = newCompany(*client, accounts().ownerA.firmId);
    owner_ = std::make_unique<Session>(accounts().ownerA, company_);
    colleague_ = std::make_unique<Session>(accounts().colleagueA, company_);
  }
  void TearDown() override {
    owner_.reset();
    colleague_.reset();
  }

  Invoice stored(const QString& id) {
    const QList<Invoice> rows = rowsOf<InvoiceCodec>(owner_->client(), "id", id);
    return rows.size() == 1 ? rows.first() : Invoice{};
  }
  QList<JournalEntry> journal() { return rowsOf<JournalEntryCodec>(owner_->client(), "company_id", company_); }

  QString company_;
  std::unique_ptr<Session> owner_, colleague_;
};

TEST_F(HostedInvoicesController, TwoSessionsPayingOneInvoiceAtOnceBothStayInTheRowAndTheLedger) {
  const Invoice invoice = sale(company_, "F-2026-001", 100);
  ASSERT_TRUE(waitFor(owner_->controller().save(invoice))) << owner_->error();

  // Both pay from the same snapshot, at the same time.
  Future<bool> first = owner_->controller().recordPayment(invoice, 30, QDate(2026, 3, 5), "bank", std::nullopt, "A");
  Future<bool> second =
      colleague_->controller().recordPayment(invoice, 20, QDate(2026, 3, 6), "bank", std::nullopt, "B");
  ASSERT_TRUE(waitFor(std::move(first))) << owner_->error();
  ASSERT_TRUE(waitFor(std::move(second))) << colleague_->error();

  // An editor that opened the invoice before both payments saves it.
  Invoice edited = invoice;
  edited.note = "Dorëzuar";
  ASSERT_TRUE(waitFor(colleague_->controller().save(edited))) << colleague_->error();

  const Invoice paid = stored(invoice.id);
  EXPECT_EQ(paid.note, "Dorëzuar");
  ASSERT_EQ(paid.payments.size(), 2u);
  EXPECT_EQ(paid.status, InvoiceStatus::partiallyPaid);
  EXPECT_DOUBLE_EQ(paid.paid(), 50);
  int paymentEntries = 0;
  for (const JournalEntry& entry : journal()) {
    for (const Payment& payment : paid.payments) paymentEntries += entry.id == "je-pay-" + payment.id;
  }
  EXPECT_EQ(paymentEntries, 2);
}

// A colleague's copy still shows the invoice issued: the server refuses
// the payment and the colleague reads why in the program's words.
TEST_F(HostedInvoicesController, APaymentOnAnInvoiceCancelledMeanwhileIsRefusedAndNothingIsPosted) {
  const Invoice invoice = sale(company_, "F-2026-003", 100);
  ASSERT_TRUE(waitFor(owner_->controller().save(invoice))) << owner_->error();
  ASSERT_TRUE(waitFor(owner_->controller().cancel(stored(invoice.id)))) << owner_->error();

  EXPECT_FALSE(
      waitFor(colleague_->controller().recordPayment(invoice, 30, QDate(2026, 3, 5), "bank", std::nullopt, "")));
  EXPECT_EQ(colleague_->error(), colleague_->say(invoices_texts::paymentNeedsPostedDocument));
  EXPECT_TRUE(stored(invoice.id).payments.empty());
  EXPECT_TRUE(journal().isEmpty());
}

TEST_F(HostedInvoicesController, ACashSaleIssuedFromItsDraftIsPaidAndAnOlderCopyBringsNoRemovedPaymentBack) {
  Invoice cash = sale(company_, "FG-2026-002", 12.5, DocType::saleCash);
  Invoice draft = cash;
  draft.status = InvoiceStatus::draft;
  ASSERT_TRUE(waitFor(owner_->controller().save(draft))) << owner_->error();
  ASSERT_TRUE(waitFor(owner_->controller().save(cash))) << owner_->error();
  EXPECT_EQ(stored(cash.id).payments.size(), 1u);
  EXPECT_EQ(stored(cash.id).status, InvoiceStatus::paid);

  const Invoice invoice = sale(company_, "F-2026-009", 100);
  ASSERT_TRUE(waitFor(owner_->controller().save(invoice))) << owner_->error();
  ASSERT_TRUE(waitFor(owner_->controller().recordPayment(invoice, 30, QDate(2026, 3, 5), "bank", std::nullopt, "")));
  const Invoice opened = stored(invoice.id);
  ASSERT_EQ(opened.payments.size(), 1u);
  waitFor([](HostedClient& client, Json args) -> Future<void> {
    Future<Json> removed = client.rpc("invoice_remove_payment", args);
    co_await removed;
  }(owner_->client(), Json{{"p_invoice", invoice.id.toStdString()}, {"p_payment", opened.payments[0].id.toStdString()}}));
  ASSERT_TRUE(stored(invoice.id).payments.empty());

  // A colleague's editor opened before the removal saves its copy.
  Invoice edited = opened;
  edited.note = "Dorëzuar";
  ASSERT_TRUE(waitFor(colleague_->controller().save(edited))) << colleague_->error();
  EXPECT_EQ(stored(invoice.id).note, "Dorëzuar");
  EXPECT_TRUE(stored(invoice.id).payments.empty());
  EXPECT_EQ(stored(invoice.id).status, InvoiceStatus::issued);
}

TEST_F(HostedInvoicesController, TwoSessionsSellingOneItemAtOnceLeaveTheExactStock) {
  const Item flour{.id = newId(), .companyId = company_, .name = "Miell 1 kg", .tracksStock = true, .stock = 20};
  waitFor(owner_->client().upsert("items", ItemCodec().toRow(flour)));
  std::vector<Invoice> sales;
  for (int i = 0; i < 6; ++i)
    sales.push_back(sale(company_, ("F-2026-10" + std::to_string(i)).c_str(), 2, DocType::saleLocal, flour.id, 1));
  std::vector<Future<bool>> saving;
  for (std::size_t i = 0; i < sales.size(); ++i)
    saving.push_back((i % 2 ? colleague_ : owner_)->controller().save(sales[i]));
  // The same sale saved again by the other session at the same time.
  saving.push_back(colleague_->controller().save(sales[0]));
  for (Future<bool>& each : saving) EXPECT_TRUE(waitFor(std::move(each)));

  const QList<Item> items = rowsOf<ItemCodec>(owner_->client(), "id", flour.id);
  ASSERT_EQ(items.size(), 1);
  EXPECT_EQ(items.first().stock, 14);
}

TEST_F(HostedInvoicesController, TheTrialBalanceAfterSavingPayingCancellingAndDeletingIsTheOneByHand) {
  InvoicesController& controller = owner_->controller();
  const Invoice first = sale(company_, "F-2026-001", 100);
  const Invoice second = sale(company_, "F-2026-002", 40);
  const Invoice third = sale(company_, "F-2026-003", 25);
  const Invoice cash = sale(company_, "FG-2026-001", 12.5, DocType::saleCash);

  ASSERT_TRUE(waitFor(controller.save(first))) << owner_->error();
  ASSERT_TRUE(waitFor(controller.save(first))) << "posting the same invoice again";
  ASSERT_TRUE(waitFor(controller.recordPayment(first, 30, QDate(2026, 3, 5), "bank", std::nullopt, "")));
  ASSERT_TRUE(waitFor(controller.save(second)));
  ASSERT_TRUE(waitFor(controller.recordPayment(second, 40, QDate(2026, 3, 6), "bank", std::nullopt, "")));
  ASSERT_TRUE(waitFor(controller.cancel(stored(second.id))));
  ASSERT_TRUE(waitFor(controller.save(third)));
  ASSERT_TRUE(waitFor(controller.remove(third)));
  ASSERT_TRUE(waitFor(controller.save(cash)));
  ASSERT_TRUE(waitFor(controller.save(cash))) << "a cash sale saved again is paid once";

  // Invoice 1: Dr 1200 / Cr 7000 100.00, paid 30.00 by bank. Invoice 2:
  // cancelled, its payment of 40.00 stays. Invoice 3: deleted. The cash
  // sale: Dr 1200 / Cr 7000 12.50 and its payment Dr 1000 / Cr 1200 12.50.
  const std::map<QString, double> byHand = {{"1000", 12.50}, {"1100", 70.00}, {"1200", 30.00}, {"7000", -112.50}};
  std::map<QString, double> balance;
  QHash<QString, int> entries;
  for (const JournalEntry& entry : journal()) {
    ++entries[entry.id];
    for (const JournalLine& line : entry.lines) balance[line.account] += line.debit - line.credit;
  }
  for (auto& [account, amount] : balance) amount = std::round(amount * 100) / 100;
  EXPECT_EQ(balance, byHand);
  EXPECT_EQ(entries.value("je-inv-" + first.id), 1);
  EXPECT_EQ(entries.size(), 5) << "two invoices and three payments";
  EXPECT_EQ(stored(cash.id).payments.size(), 1u);
}

// The server's own answers to another firm and to malformed input.
TEST_F(HostedInvoicesController, AnotherFirmCanNeitherSaveOverAFirmsInvoiceNorMoveItsStock) {
  const Invoice invoice = sale(company_, "F-2026-001", 100);
  ASSERT_TRUE(waitFor(owner_->controller().save(invoice))) << owner_->error();
  const Invoice before = stored(invoice.id);
  auto clientB = signedIn(accounts().ownerB);
  const QString companyB = newCompany(*clientB, accounts().ownerB.firmId);
  const InvoiceCodec codec;

  Json overA = codec.toRow(invoice);
  overA["note"] = "B";
  Json movedToB = overA;
  movedToB["company_id"] = companyB.toStdString();
  Json unknownColumn = codec.toRow(sale(companyB, "F-1", 1));
  unknownColumn["owner"] = "x";
  Json stamped = codec.toRow(sale(companyB, "F-1", 1));
  stamped["created_at"] = "2020-01-01T00:00:00Z";
  Json paymentsText = codec.toRow(sale(companyB, "F-1", 1));
  paymentsText["payments"] = "[]";
  Json paymentWithoutId = codec.toRow(sale(companyB, "F-1", 1));
  paymentWithoutId["payments"] = Json::array({Json{{"date", "2026-03-01"}, {"amount", 1}}});
  const Json effect = {{"x", 1}};
  struct Case {
    const char* what;
    const char* procedure;
    Json args;
    int status;
  };
  const std::vector<Case> refused = {
      {"A's invoice", "invoice_save", {{"p_row", overA}}, 403},
      {"A's invoice moved to B", "invoice_save", {{"p_row", movedToB}}, 403},
      {"a list", "invoice_save", {{"p_row", Json::array({overA})}}, 400},
      {"no id", "invoice_save", {{"p_row", Json{{"company_id", companyB.toStdString()}}}}, 400},
      {"an unknown column", "invoice_save", {{"p_row", unknownColumn}}, 400},
      {"the server's stamp", "invoice_save", {{"p_row", stamped}}, 400},
      {"payments in text", "invoice_save", {{"p_row", paymentsText}}, 400},
      {"a payment without id", "invoice_save", {{"p_row", paymentWithoutId}}, 400},
      {"A's company stock",
       "document_stock_set",
       {{"p_company", company_.toStdString()}, {"p_document", newId().toStdString()}, {"p_effect", effect},
        {"p_baseline", Json::object()}},
       403},
      {"a quantity in text",
       "document_stock_set",
       {{"p_company", companyB.toStdString()}, {"p_document", newId().toStdString()}, {"p_effect", {{"x", "1"}}},
        {"p_baseline", Json::object()}},
       400},
      {"an endless quantity",
       "document_stock_baseline",
       {{"p_company", companyB.toStdString()}, {"p_document", newId().toStdString()}, {"p_baseline", {{"x", 1e300}}}},
       400},
  };
  for (const Case& c : refused) {
    try {
      waitFor(clientB->rpc(c.procedure, c.args));
      ADD_FAILURE() << c.what << " was accepted";
    } catch (const RestError& error) {
      EXPECT_EQ(error.status(), c.status) << c.what << ": " << error.what();
    }
  }
  // A record under A's document id in B's own company is B's alone: it
  // moves none of A's items and leaves A's invoice as it was.
  EXPECT_NO_THROW(waitFor(clientB->rpc("document_stock_set",
                                       {{"p_company", companyB.toStdString()},
                                        {"p_document", invoice.id.toStdString()},
                                        {"p_effect", effect},
                                        {"p_baseline", Json::object()}})));
  EXPECT_EQ(stored(invoice.id), before);
}

}  // namespace
}  // namespace vt::test
