#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <stdexcept>
#include <vector>

#include "features/auth/data/demo_user.h"
#include "features/auth/domain/current_user.h"
#include "features/companies/data/companies_repository.h"
#include "features/companies/data/selected_company.h"
#include "features/demo/data/demo_rows.h"
#include "features/demo/domain/demo_seed.h"
#include "features/invoices/data/invoices_repository.h"
#include "features/invoices/data/invoice_codec.h"
#include "features/invoices/data/local_invoices_repository.h"
#include "features/invoices/data/supabase_invoices_repository.h"
#include "platform/async/wait_for.h"
#include "platform/data/backend.h"
#include "platform/preferences/preferences_service.h"
#include "platform/state/state.h"
#include "support/fake_hosted_data.h"
#include "support/temporary_preferences.h"

namespace vt {
namespace {

const QDate kDay{2026, 12, 14};

QList<Invoice> demoInvoicesOf(const QString& companyId) {
  QList<Invoice> invoices;
  for (const Invoice& invoice : DemoSeed::invoices(kDay))
    if (invoice.companyId == companyId) invoices.append(invoice);
  return invoices;
}

// The demonstration user on the local backend with the demonstration data of
// kDay; the invoices stream is listened to, as a screen would.
class InvoicesRepositoryTest : public ::testing::Test {
 protected:
  void SetUp() override {
    container = std::make_unique<ProviderContainer>(std::vector<Override>{
        currentUserProvider.overrideWithValue(demoUser()),
        backendProvider.overrideWithValue(Backend::local),
        sharedPreferencesProvider.overrideWithValue(preferences.store()),
        demoDayProvider.overrideWithValue(kDay),
    });
    listening.push_back(container->listen(companiesStreamProvider, {}));
    listening.push_back(container->listen(invoicesStreamProvider, {}));
    drainEvents();
  }

  void select(const QString& companyId) {
    waitFor(container->notifier(selectedCompanyIdProvider).select(companyId));
    drainEvents();
  }
  QList<Invoice> invoices() { return container->read(invoicesStreamProvider).requireValue(); }
  InvoicesRepository& repository() { return *container->read(invoicesRepositoryProvider); }

  test::TemporaryPreferences preferences;
  std::unique_ptr<ProviderContainer> container;
  std::vector<Subscription> listening;
};

TEST_F(InvoicesRepositoryTest, TheLocalBackendStartsFromTheDemonstrationInvoicesOfTheSelectedCompany) {
  for (const QString& companyId : {QStringLiteral("co-trade"), QStringLiteral("co-consulting")}) {
    SCOPED_TRACE(companyId.toStdString());
    select(companyId);
    EXPECT_FALSE(demoInvoicesOf(companyId).isEmpty());
    EXPECT_EQ(invoices(), demoInvoicesOf(companyId));
  }

  // An updated invoice keeps its place; a new one comes last.
  Invoice changed = invoices().front();
  changed.note = QStringLiteral("Ndryshuar");
  const Invoice added{.id = QStringLiteral("new"), .companyId = QStringLiteral("co-consulting"),
                      .number = QStringLiteral("F-2026-100"), .date = kDay, .dueDate = kDay.addDays(30)};
  waitFor(repository().upsert(changed));
  waitFor(repository().upsert(added));
  drainEvents();
  QList<Invoice> expected = demoInvoicesOf(QStringLiteral("co-consulting"));
  expected.front() = changed;
  expected.append(added);
  EXPECT_EQ(invoices(), expected);
}

TEST_F(InvoicesRepositoryTest, AddingPaymentsKeepsEachOnceAndTheStatusFollows) {
  select(QStringLiteral("co-trade"));
  Invoice open = invoices().front();
  open.payments.clear();
  open.status = InvoiceStatus::issued;
  waitFor(repository().upsert(open));
  const double gross = open.gross();
  ASSERT_GT(gross, 1);
  const Payment first{.id = QStringLiteral("pay-a"), .date = kDay, .amount = 1};
  const Payment rest{.id = QStringLiteral("pay-b"), .date = kDay, .amount = gross - 1, .method = "cash"};

  // Both started before either is awaited: neither loses the other.
  Future<void> addingFirst = repository().addPayment(open.id, first);
  Future<void> addingRest = repository().addPayment(open.id, rest);
  waitFor(addingFirst);
  waitFor(addingRest);
  waitFor(repository().addPayment(open.id, first));
  drainEvents();
  const Invoice paid = invoices().front();
  EXPECT_EQ(paid.payments, (std::vector<Payment>{first, rest}));
  EXPECT_EQ(paid.status, InvoiceStatus::paid);
  EXPECT_EQ(paid.lines, open.lines);

  EXPECT_THROW(waitFor(repository().addPayment(QStringLiteral("no-such-invoice"), first)), std::invalid_argument);
}

// Counts the company lists asked of it.
class CountedInvoices : public LocalInvoicesRepository {
 public:
  CountedInvoices() : LocalInvoicesRepository(std::make_shared<const InvoiceCodec>()) {}
  Stream<QList<Invoice>> watch(const QString& companyId) override {
    ++watched;
    return LocalInvoicesRepository::watch(companyId);
  }
  int watched = 0;
};

TEST(InvoicesStream, WithNoCompanySelectedItIsOneEmptyListAndNothingIsRead) {
  test::TemporaryPreferences preferences;
  auto repository = std::make_shared<CountedInvoices>();
  ProviderContainer container({
      currentUserProvider.overrideWithValue(demoUser()),
      backendProvider.overrideWithValue(Backend::local),
      sharedPreferencesProvider.overrideWithValue(preferences.store()),
      demoDayProvider.overrideWithValue(std::nullopt),  // no companies
      invoicesRepositoryProvider.overrideWithValue(std::static_pointer_cast<InvoicesRepository>(repository)),
  });
  std::vector<QList<Invoice>> lists;
  const Subscription watching = container.listen(
      invoicesStreamProvider,
      [&lists](const AsyncValue<QList<Invoice>>*, const AsyncValue<QList<Invoice>>& now) {
        if (now.hasValue()) lists.push_back(*now.valueOrNull());
      },
      {}, true);
  drainEvents();
  EXPECT_EQ(container.read(selectedCompanyIdProvider), std::nullopt);
  EXPECT_EQ(lists, std::vector<QList<Invoice>>{QList<Invoice>{}});
  EXPECT_EQ(repository->watched, 0);
}

TEST(SupabaseInvoicesRepository, AddsAPaymentThroughTheServerAndReadsAgain) {
  auto hosted = std::make_shared<test::FakeHostedData>();
  SupabaseInvoicesRepository repository(hosted, std::make_shared<const InvoiceCodec>(),
                                        StreamController<RefreshEvent>({.broadcast = true}));
  const Payment payment{.id = QStringLiteral("pay-1"), .date = QDate(2026, 3, 5), .amount = 12.5};
  waitFor(repository.addPayment(QStringLiteral("inv-1"), payment));
  ASSERT_EQ(hosted->rpcs.size(), 1u);
  EXPECT_EQ(hosted->rpcs[0].name, "invoice_add_payment");
  EXPECT_EQ(hosted->rpcs[0].args.dump(),
            R"({"p_invoice":"inv-1","p_payment":{"id":"pay-1","date":"2026-03-05","amount":12.5,"method":"bank",)"
            R"("bank_account_id":null,"reference":""}})");
  repository.dispose();
}

}  // namespace
}  // namespace vt
