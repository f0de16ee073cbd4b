/*
 * Runs the fiscal providers, their controller and the requests store on the local backend, inside
 * one ProviderContainer per test. The selected company decides what the device, coupon and request
 * streams deliver, so a test first selects, then writes through a repository or the controller,
 * and reads the provider again. Writes are awaited and the event queue is drained before the next
 * read, because the streams pass changes on through events. The last test needs no container: it
 * turns JSON rows into requests and back.
 */
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "features/auth/data/demo_user.h"
#include "features/auth/domain/current_user.h"
#include "features/companies/data/companies_repository.h"
#include "features/companies/data/selected_company.h"
#include "features/demo/data/demo_rows.h"
#include "features/demo/domain/demo_seed.h"
#include "features/fiscal/data/fiscal_repository.h"
#include "features/fiscal/data/fiscal_requests_repository.h"
#include "features/fiscal/presentation/fiscal_controller.h"
#include "platform/async/wait_for.h"
#include "platform/data/backend.h"
#include "platform/preferences/preferences_service.h"
#include "platform/state/state.h"
#include "support/temporary_preferences.h"

namespace vt {
namespace {

// A fixed day keeps the demonstration rows the same on each run; the expected requests are built
// from the same day and can be compared whole.
const QDate kDay{2026, 12, 14};

// The local backend with its demonstration data, nobody selected at first.
class FiscalProvidersTest : public ::testing::Test {
 protected:
  void SetUp() override {
    container = std::make_unique<ProviderContainer>(std::vector<Override>{
        currentUserProvider.overrideWithValue(demoUser()),
        backendProvider.overrideWithValue(Backend::local),
        sharedPreferencesProvider.overrideWithValue(preferences.store()),
        demoDayProvider.overrideWithValue(kDay),
    });
    // The subscriptions stay in `listening` for the length of the test, so the streams have a
    // listener while the reads below look at their latest values.
    listening.push_back(container->listen(companiesStreamProvider, {}));
    listening.push_back(container->listen(fiscalDevicesStreamProvider, {}));
    listening.push_back(container->listen(fiscalCouponsStreamProvider, {}));
    listening.push_back(container->listen(fiscalRequestsProvider, {}));
    drainEvents();
  }

  // Waits until the choice is stored, then drains the events, so that the streams already carry
  // the new company's rows when this returns. Reading straight after the wait could still show the
  // previous company.
  void select(const QString& companyId) {
    waitFor(container->notifier(selectedCompanyIdProvider).select(companyId));
    drainEvents();
  }
  QList<FiscalCoupon> couponsOf(const QString& invoiceId) { return container->read(invoiceCouponsProvider(invoiceId)); }

  // Members are destroyed in reverse order: the subscriptions end first, then the container, and
  // last the preferences whose store was handed to that container.
  test::TemporaryPreferences preferences;
  std::unique_ptr<ProviderContainer> container;
  std::vector<Subscription> listening;
};

TEST_F(FiscalProvidersTest, TheSelectedCompanysTillAndTheCouponsOfEachInvoice) {
  // The stream has already delivered a value here, an empty list; requireValue would not do for a
  // stream that is still loading.
  EXPECT_EQ(container->read(fiscalDevicesStreamProvider).requireValue(), QList<FiscalDevice>{});
  EXPECT_FALSE(container->read(fiscalDeviceProvider));
  EXPECT_TRUE(couponsOf(QStringLiteral("s4")).isEmpty());

  select(demoTradeId);
  const std::optional<FiscalDevice> till = container->read(fiscalDeviceProvider);
  ASSERT_TRUE(till);
  EXPECT_EQ(till->id, u"fd-co-trade");
  EXPECT_TRUE(till->isActive());
  EXPECT_FALSE(till->isProduction());
  // The coupon of s4 belongs to demoTradeId: the same read gave an empty list before that company
  // was selected.
  ASSERT_EQ(couponsOf(QStringLiteral("s4")).size(), 1);
  EXPECT_TRUE(couponsOf(QStringLiteral("s4"))[0].isFiscalized());

  // Coupons of one invoice come oldest first; another invoice's never show.
  auto repository = container->read(fiscalCouponsRepositoryProvider);
  // Builds a coupon at a given time of kDay; the ids c09, c10 and c11 repeat the hour, so the
  // expected order can be read from them.
  const auto couponAt = [](const char* id, const char* invoiceId, QTime time) {
    return FiscalCoupon{.id = QString::fromLatin1(id), .companyId = demoTradeId, .deviceId = QStringLiteral("fd-co-trade"),
                        .invoiceId = QString::fromLatin1(invoiceId), .issuedAt = QDateTime(kDay, time)};
  };
  // Stored as 10, 9, 11 o'clock, so an answer in order of insertion would fail. The coupon of s2
  // is the earliest of the four and would stand first if invoices were mixed.
  waitFor(repository->upsert(couponAt("c10", "s1", QTime(10, 0))));
  waitFor(repository->upsert(couponAt("c09", "s1", QTime(9, 0))));
  waitFor(repository->upsert(couponAt("c11", "s1", QTime(11, 0))));
  waitFor(repository->upsert(couponAt("cx", "s2", QTime(8, 0))));
  drainEvents();
  QStringList order;
  for (const FiscalCoupon& coupon : couponsOf(QStringLiteral("s1"))) order << coupon.id;
  EXPECT_EQ(order, (QStringList{"c09", "c10", "c11"}));

  // A second till comes after the first in the repository's order.
  waitFor(container->read(fiscalDevicesRepositoryProvider)
              ->upsert(FiscalDevice{.id = QStringLiteral("fd-2"), .companyId = demoTradeId}));
  // Lets the device stream deliver both tills, otherwise the next read would prove nothing about
  // which one is chosen.
  drainEvents();
  EXPECT_EQ(container->read(fiscalDeviceProvider)->id, u"fd-co-trade");

  select(demoConsultingId);
  // Neither till of demoTradeId may linger after the change; this company has none until it is
  // onboarded.
  EXPECT_FALSE(container->read(fiscalDeviceProvider));
}

TEST_F(FiscalProvidersTest, CommandsReportFailuresInTheirStateAndTheLocalServiceRegistersTills) {
  select(demoConsultingId);
  // Held to the end of the test, so that the controller's provider has a listener while its
  // commands run.
  const Subscription watching = container->listen(fiscalControllerProvider, {});
  FiscalController& controller = container->notifier(fiscalControllerProvider);
  // A command answers true on success. The company had no till before, and the new one gets the id
  // "fd-" followed by the company's id.
  EXPECT_TRUE(waitFor(controller.onboard(FiscalOnboarding{.companyId = demoConsultingId, .operatorId = QStringLiteral("op")})));
  drainEvents();
  ASSERT_TRUE(container->read(fiscalDeviceProvider));
  EXPECT_EQ(container->read(fiscalDeviceProvider)->id, u"fd-co-consulting");

  // A service that fails leaves its words in the state; the next success clears it.
  class Refusing : public FiscalService {
   public:
    Future<void> onboard(FiscalOnboarding) override { return Future<void>::error(std::make_exception_ptr(FiscalException(QStringLiteral("Pa NUI")))); }
    Future<QString> fiscalize(Invoice, QString, std::optional<QList<FiscalPayment>>) override { return Future<QString>::value(QStringLiteral("fc")); }
    Future<QString> cancel(Invoice, QString) override { return Future<QString>::value(QStringLiteral("fc")); }
    Future<QString> refund(Invoice, Invoice, QString) override { return Future<QString>::value(QStringLiteral("fc")); }
    Future<Json> retry(FiscalCoupon) override { return Future<Json>::value(Json::object()); }
    Future<Json> verifyAtAtk(FiscalCoupon) override { return Future<Json>::value(Json::object()); }
  };
  // A container of its own with just the service replaced, so the state read below comes from the
  // refusing service and not from the commands above.
  ProviderContainer refusing(std::vector<Override>{
      fiscalServiceProvider.overrideWithValue(std::shared_ptr<FiscalService>(std::make_shared<Refusing>()))});
  const Subscription held = refusing.listen(fiscalControllerProvider, {});
  FiscalController& failing = refusing.notifier(fiscalControllerProvider);
  // The failure comes back as false and not as an exception from waitFor; the exception itself is
  // kept in the controller's state.
  EXPECT_FALSE(waitFor(failing.onboard(FiscalOnboarding{})));
  const AsyncValue<void> state = refusing.read(fiscalControllerProvider);
  ASSERT_TRUE(state.hasError());
  // An exception_ptr can be looked into only by throwing it again. An exception of another type
  // would pass this handler and fail the test.
  try {
    std::rethrow_exception(state.error());
  } catch (const FiscalException& error) {
    EXPECT_EQ(error.error(), u"Pa NUI");
  }
  // Any successful command clears the error, not just a repeat of the one that failed: here
  // fiscalize follows onboard.
  EXPECT_TRUE(waitFor(failing.fiscalize(Invoice{}, QStringLiteral("cash"))));
  EXPECT_FALSE(refusing.read(fiscalControllerProvider).hasError());
}

TEST_F(FiscalProvidersTest, TheLocalRequestsStore) {
  // The first listed company, "co-consulting", starts with its demonstration requests.
  EXPECT_EQ(container->read(fiscalRequestsProvider).requireValue(), DemoSeed::fiscalRequests(kDay));
  select(demoTradeId);
  FiscalRequestsRepository& requests = *container->read(fiscalRequestsRepositoryProvider);
  // Kept as a value because the stored request is compared with it whole, field by field.
  const FiscalRequest unit{.id = QStringLiteral("rq1"), .companyId = demoTradeId, .kind = QStringLiteral("unit"),
                           .note = QStringLiteral("Ju lutem")};
  waitFor(requests.submit(unit));
  // Filed for the company that is not selected, so it must stay out of the list read next and yet
  // count in all() further down.
  waitFor(requests.submit(FiscalRequest{.id = QStringLiteral("rq2"), .companyId = demoConsultingId, .kind = QStringLiteral("pos")}));
  drainEvents();
  EXPECT_EQ(container->read(fiscalRequestsProvider).requireValue(), QList<FiscalRequest>{unit});

  // Reviewing an unknown id neither fails nor adds a row; the count below would otherwise be one
  // higher.
  waitFor(requests.review(QStringLiteral("none"), true, QStringLiteral("FK"), {}));
  // The false rejects the request. The note is kept, while the code "FK-1" given along with it is
  // dropped and fiscalizationCode stays empty.
  waitFor(requests.review(QStringLiteral("rq1"), false, QStringLiteral("FK-1"), QStringLiteral("Mungon NUI")));
  drainEvents();
  const FiscalRequest reviewed = container->read(fiscalRequestsProvider).requireValue().at(0);
  EXPECT_TRUE(reviewed.isRejected());
  EXPECT_EQ(reviewed.reviewNote, u"Mungon NUI");
  EXPECT_EQ(reviewed.fiscalizationCode, u"");
  // all() reaches across companies: rq1, rq2 and the demonstration requests.
  EXPECT_EQ(waitFor(requests.all()).size(), 2 + DemoSeed::fiscalRequests(kDay).size());

  // A request that has been reviewed can still be withdrawn, and its row then leaves the list.
  waitFor(requests.withdraw(QStringLiteral("rq1")));
  drainEvents();
  EXPECT_TRUE(container->read(fiscalRequestsProvider).requireValue().isEmpty());
}

TEST(FiscalRequestRow, ReadsDefaultsAndWritesTheInsertedColumns) {
  // Without a status the row reads as "pending" and without details as an empty object; a
  // created_at that can't be parsed gives no time instead of an error.
  const FiscalRequest bare = FiscalRequest::fromRow(
      Json{{"id", "rq"}, {"company_id", "c"}, {"kind", "pos"}, {"created_at", "not a date"}});
  EXPECT_EQ(bare.status, u"pending");
  EXPECT_TRUE(bare.details.is_object() && bare.details.empty());
  EXPECT_FALSE(bare.createdAt);
  EXPECT_FALSE(bare.hasDevice);
  EXPECT_FALSE(bare.isUnit());
  EXPECT_TRUE(FiscalRequest::fromRow(Json{{"id", "rq"}, {"company_id", "c"}, {"kind", "unit"}, {"has_device", true}})
                  .hasDevice);
  // The kind has no default: a row without it is refused.
  EXPECT_THROW(FiscalRequest::fromRow(Json{{"id", "rq"}, {"company_id", "c"}}), std::invalid_argument);
  const FiscalRequest filed{.id = QStringLiteral("rq"), .companyId = QStringLiteral("c"), .kind = QStringLiteral("pos"),
                            .details = Json{{"pos_id", 2}}, .note = QStringLiteral("n"), .reviewNote = QStringLiteral("x")};
  // The review note is set but not written, and neither are the device flag and the creation time.
  // The text comparison also fixes the order of the keys.
  EXPECT_EQ(filed.toRow().dump(),
            R"({"id":"rq","company_id":"c","kind":"pos","status":"pending","details":{"pos_id":2},"note":"n"})");
}

}  // namespace
}  // namespace vt
