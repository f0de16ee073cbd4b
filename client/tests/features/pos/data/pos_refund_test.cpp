/*
 * Takes sales and returns through the point-of-sale service on the local backend and then reads
 * back what was written: invoices, stock, journal entries, partners and fiscal coupons. The
 * fixture builds a provider container on temporary preferences, selects the demonstration company
 * and offers helpers that fetch the present rows anew on each call. A replaced fiscal service
 * shows that a refused coupon does not undo the sale, and quantities beyond those sold show that a
 * refused return writes nothing. The listing of cashiers is checked on the same data.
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
#include "platform/async/first_value.h"
#include "features/fiscal/data/fiscal_repository.h"
#include "features/invoices/data/invoices_repository.h"
#include "features/items/data/items_repository.h"
#include "features/ledger/data/account_mapping_repository.h"
#include "features/ledger/data/journal_repository.h"
#include "platform/async/first_value.h"
#include "features/fiscal/data/local_fiscal_service.h"
#include "features/partners/data/partners_repository.h"
#include "features/pos/data/pos_checkout_service.h"
#include "features/pos/data/pos_repository.h"
#include "platform/async/wait_for.h"
#include "platform/data/backend.h"
#include "platform/preferences/preferences_service.h"
#include "platform/state/state.h"
#include "support/temporary_preferences.h"

namespace vt {
namespace {

// The demonstration rows are built for this fixed day, while sale and return numbers below take
// their year from today's date.
const QDate kDay{2026, 12, 14};

// The demonstration company "co-trade" on the local backend: its sale "s4"
// (60 sacks of flour and one transport) has the demonstration coupon 1000.
class PosRefundTest : public ::testing::Test {
 protected:
  void SetUp() override {
    container = std::make_unique<ProviderContainer>(std::vector<Override>{
        currentUserProvider.overrideWithValue(demoUser()),
        backendProvider.overrideWithValue(Backend::local),
        sharedPreferencesProvider.overrideWithValue(preferences.store()),
        demoDayProvider.overrideWithValue(kDay),
    });
    // The companies are listened to and delivered first, so that the list is there when one of
    // them is selected.
    listening.push_back(container->listen(companiesStreamProvider, {}));
    drainEvents();
    waitFor(container->notifier(selectedCompanyIdProvider).select(demoTradeId));
    drainEvents();
  }

  template <class T>
  QList<T> rows(const std::shared_ptr<EntityRepository<T>>& repository) {
    // Takes the first value of a fresh watch, so a later call sees the writes made in between.
    return waitFor(firstValue(repository->watch(demoTradeId)));
  }
  QList<Invoice> invoices() { return waitFor(firstValue(container->read(invoicesRepositoryProvider)->watch(demoTradeId))); }
  Invoice sale() {
    for (const Invoice& invoice : invoices())
      if (invoice.id == u"s4") return invoice;
    // If the sale is not found, an empty invoice is returned, and a return against it has no lines
    // to draw on.
    return {};
  }
  double flourStock() {
    for (const Item& item : waitFor(firstValue(container->read(itemsRepositoryProvider)->watch(demoTradeId))))
      if (item.id == u"i-2") return item.stock;
    // A missing item gives -1 in place of a stock figure.
    return -1;
  }
  Company company() { return Company{.id = demoTradeId}; }

  // Members are destroyed in reverse order: the subscriptions go first, then the container, and
  // last the preferences store that the container uses.
  test::TemporaryPreferences preferences;
  std::unique_ptr<ProviderContainer> container;
  std::vector<Subscription> listening;
};

TEST_F(PosRefundTest, AReturnIsPaidBookedRestockedAndFiscalised) {
  // Read before the return, since the check needs the difference and not a fixed stock.
  const double stockBefore = flourStock();
  const PosSale first = waitFor(pos::refund(*container, company(), QStringLiteral("cash"), {{"l5", 2}}, sale()));
  const Invoice& back = first.invoice;
  EXPECT_EQ(back.number, QStringLiteral("KTH-%1-00001").arg(QDate::currentDate().year()));
  EXPECT_EQ(back.status, InvoiceStatus::paid);
  ASSERT_EQ(back.payments.size(), 1u);
  // Money paid back is a negative payment on the return's invoice: two sacks at 15.12 gross make
  // -30.24.
  EXPECT_DOUBLE_EQ(back.payments[0].amount, -30.24);
  EXPECT_EQ(back.payments[0].method, u"cash");
  EXPECT_EQ(flourStock(), stockBefore + 2);
  const QList<Invoice> all = invoices();
  // The returned object alone proves nothing about storage, so the invoice is also looked up among
  // the stored rows and its lines compared.
  EXPECT_TRUE(std::any_of(all.begin(), all.end(),
                          [&back](const Invoice& invoice) { return invoice.id == back.id && invoice.lines == back.lines; }));

  QStringList entryIds;
  for (const JournalEntry& entry : waitFor(firstValue(container->read(journalRepositoryProvider)->watch(demoTradeId))))
    entryIds << entry.id;
  // A return leaves two entries, one for the invoice and one for the payment, whose ids are built
  // from the ids of those two.
  EXPECT_TRUE(entryIds.contains(QStringLiteral("je-inv-") + back.id));
  EXPECT_TRUE(entryIds.contains(QStringLiteral("je-pay-") + back.payments[0].id));

  ASSERT_TRUE(first.couponId);
  EXPECT_FALSE(first.fiscalError);
  FiscalCoupon coupon;
  for (const FiscalCoupon& row : rows(container->read(fiscalCouponsRepositoryProvider)))
    if (row.id == *first.couponId) coupon = row;
  EXPECT_EQ(coupon.type, u"return");
  // The return's coupon refers to the coupon of the original sale.
  EXPECT_EQ(coupon.referenceNo, 1000);
  // The coupon counts in cents and without a sign: 30.24 becomes 3024.
  EXPECT_EQ(coupon.total, 3024);

  // The second return numbers on and sees what is left.
  const PosSale second = waitFor(pos::refund(*container, company(), QStringLiteral("bank"), {{"l5", 58}}, sale()));
  EXPECT_TRUE(second.invoice.number.endsWith(u"-00002"));
  EXPECT_EQ(pos_checkout::returnable(sale(), invoices()).value(QStringLiteral("l5")), 0);
}

TEST_F(PosRefundTest, ACheckoutIsAPaidNumberedSaleWithItsCoupon) {
  const QDateTime at(QDate::currentDate(), QTime(18, 5));
  // The unit price already includes tax, so two days cost 2 × 11.80 = 23.60 gross.
  const PosLine day{.id = QStringLiteral("l1"), .name = QStringLiteral("Qira ditore"), .unitGross = 11.80, .quantity = 2,
                    .unit = QString::fromUtf8("ditë")};
  Company trade = company();
  trade.isVatRegistered = true;
  struct Case {
    const char* method;
    QString storedMethod;
    int fiscalType;
  };
  // Each case gives the method passed in, the method stored on the payment and the type number on
  // the coupon. "kesh" is stored as "bank".
  const std::vector<Case> cases{{"card", QStringLiteral("card"), 2}, {"kesh", QStringLiteral("bank"), 6},
                                {"cash", QStringLiteral("cash"), 1}};
  QStringList numbers;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.method);
    // No partner is given, so the checkout has to supply the customer itself. The 50 passed in is
    // more than the 23.60 due, and the coupon must still record 2360 cents.
    const PosSale sold = waitFor(pos::pay(*container, at, trade, std::nullopt, {day}, QString::fromLatin1(c.method), 50,
                                          QStringLiteral("Kontrata R-1")));
    numbers << sold.invoice.number;
    EXPECT_EQ(sold.invoice.status, InvoiceStatus::paid);
    EXPECT_DOUBLE_EQ(sold.invoice.gross(), 23.60);
    ASSERT_EQ(sold.invoice.payments.size(), 1u);
    EXPECT_EQ(sold.invoice.payments[0].method, c.storedMethod);
    EXPECT_EQ(sold.invoice.payments[0].reference, u"POS");
    EXPECT_EQ(sold.invoice.note, u"Kontrata R-1");
    const QList<Invoice> all = invoices();
    const bool stored = std::any_of(all.begin(), all.end(), [&sold](const Invoice& invoice) {
      return invoice.id == sold.invoice.id && invoice.status == InvoiceStatus::paid;
    });
    EXPECT_TRUE(stored);
    ASSERT_TRUE(sold.couponId);
    EXPECT_FALSE(sold.fiscalError);
    for (const FiscalCoupon& coupon : rows(container->read(fiscalCouponsRepositoryProvider)))
      if (coupon.id == *sold.couponId) {
        EXPECT_EQ(coupon.payments, (QList<FiscalPayment>{{c.fiscalType, 2360}}));
      }
  }
  const QString head = QStringLiteral("POS-%1-").arg(at.date().year());
  // The three sales share one number sequence whatever the method of payment, and the year comes
  // from the time of the sale.
  EXPECT_EQ(numbers, (QStringList{head + "00001", head + "00002", head + "00003"}));

  // One walk-in customer, made by the first checkout and used by the others.
  int walkIns = 0;
  for (const Partner& partner : rows(container->read(partnersRepositoryProvider)))
    if (partner.name == u"Konsumatori i fundit") ++walkIns;
  EXPECT_EQ(walkIns, 1);
  QStringList entryIds;
  for (const JournalEntry& entry : rows(container->read(journalRepositoryProvider))) entryIds << entry.id;
  // The number's prefix picks out the sales made here from the demonstration invoices.
  for (const Invoice& invoice : invoices())
    if (invoice.number.startsWith(head)) {
      EXPECT_TRUE(entryIds.contains(QStringLiteral("je-inv-") + invoice.id));
    }
}

TEST_F(PosRefundTest, WithoutATillOrWithARefusalTheSaleStands) {
  const QDateTime at = QDateTime::currentDateTime();
  const PosLine line{.id = QStringLiteral("l1"), .name = QStringLiteral("Shërbim"), .unitGross = 10, .quantity = 1};
  waitFor(container->notifier(selectedCompanyIdProvider).select(demoConsultingId));
  drainEvents();
  const PosSale untilled =
      waitFor(pos::pay(*container, at, Company{.id = demoConsultingId}, std::nullopt, {line}, QStringLiteral("cash"), 10, {}));
  // A company without a till gets neither a coupon nor an error: there was nothing to fiscalise,
  // which is not a failure.
  EXPECT_FALSE(untilled.couponId);
  EXPECT_FALSE(untilled.fiscalError);

  waitFor(container->notifier(selectedCompanyIdProvider).select(demoTradeId));
  drainEvents();
  // Both ways to a coupon, for a sale and for a return, answer with a failed future that carries a
  // FiscalException. The constructor arguments can be null because neither override uses them.
  class Refusing : public LocalFiscalService {
   public:
    using LocalFiscalService::LocalFiscalService;
    Future<QString> fiscalize(Invoice, QString, std::optional<QList<FiscalPayment>>) override {
      return Future<QString>::error(std::make_exception_ptr(FiscalException(QStringLiteral("Arka nuk u gjet"))));
    }
    Future<QString> refund(Invoice, Invoice, QString) override {
      return Future<QString>::error(std::make_exception_ptr(FiscalException(QStringLiteral("Arka nuk u gjet"))));
    }
  };
  // A second container with the same overrides and the same preferences store as the fixture's;
  // only the fiscal service differs. Selecting the company has to be repeated for it, in the order
  // used by SetUp.
  ProviderContainer refusing(
      std::vector<Override>{currentUserProvider.overrideWithValue(demoUser()),
                            backendProvider.overrideWithValue(Backend::local),
                            sharedPreferencesProvider.overrideWithValue(preferences.store()),
                            demoDayProvider.overrideWithValue(kDay),
                            fiscalServiceProvider.overrideWithValue(std::shared_ptr<FiscalService>(
                                std::make_shared<Refusing>(nullptr, nullptr, [](const QString&) { return QString(); })))});
  const Subscription companies = refusing.listen(companiesStreamProvider, {});
  drainEvents();
  waitFor(refusing.notifier(selectedCompanyIdProvider).select(demoTradeId));
  drainEvents();
  const PosSale refused = waitFor(pos::pay(refusing, at, company(), std::nullopt, {line}, QStringLiteral("cash"), 10, {}));
  EXPECT_FALSE(refused.couponId);
  // The message of the exception is handed on as it is, and the invoice is paid all the same.
  EXPECT_EQ(refused.fiscalError, u"Arka nuk u gjet");
  EXPECT_EQ(refused.invoice.status, InvoiceStatus::paid);
  // The helper sale() reads from the fixture's container, so the sale is looked up here through
  // the refusing one.
  Invoice sold;
  for (const Invoice& invoice : waitFor(firstValue(refusing.read(invoicesRepositoryProvider)->watch(demoTradeId))))
    if (invoice.id == u"s4") sold = invoice;
  const PosSale back = waitFor(pos::refund(refusing, company(), QStringLiteral("cash"), {{"l6", 1}}, sold));
  EXPECT_EQ(back.fiscalError, u"Arka nuk u gjet");
  EXPECT_EQ(back.invoice.status, InvoiceStatus::paid);
}

TEST_F(PosRefundTest, CashiersAreListedByNameInCharacterOrder) {
  const Subscription watching = container->listen(posCashiersProvider, {});
  drainEvents();
  // The demonstration cashiers of the company come first.
  EXPECT_EQ(container->read(posCashiersProvider).requireValue().size(), 3);
  auto cashiers = container->read(posCashiersRepositoryProvider);
  waitFor(cashiers->upsert(PosCashier{.id = QStringLiteral("k1"), .companyId = demoTradeId, .name = QStringLiteral("ana")}));
  waitFor(cashiers->upsert(PosCashier{.id = QStringLiteral("k2"), .companyId = demoTradeId, .name = QStringLiteral("Besa")}));
  // Belongs to another company and must not appear in the list, which leaves 3 + 2 = 5 names.
  waitFor(cashiers->upsert(PosCashier{.id = QStringLiteral("k3"), .companyId = demoConsultingId, .name = QStringLiteral("Arta")}));
  drainEvents();
  QStringList names;
  for (const PosCashier& cashier : container->read(posCashiersProvider).requireValue()) names << cashier.name;
  // Capitals sort before small letters, so "ana" comes last, although it was added before "Besa".
  EXPECT_EQ(names, (QStringList{"Ana Shembulli", "Besa", "Blerta Krasniqi", "Dren Gashi", "ana"}));
}

TEST_F(PosRefundTest, RefusedReturnsWriteNothing) {
  const qsizetype before = invoices().size();
  const double stockBefore = flourStock();
  struct Case {
    pos_checkout::Quantities quantities;
    const char* message;
  };
  // 60 sacks were sold, so 60.001 is too many. A line that the sale does not have counts as
  // nothing sold and gets the same message, and a quantity of zero has a message of its own.
  const std::vector<Case> cases{{{{"l5", 60.001}}, "more than was sold"},
                                {{{"unknown", 1}}, "more than was sold"},
                                {{{"l5", 0}}, "nothing to return"}};
  for (const Case& c : cases) {
    try {
      waitFor(pos::refund(*container, company(), QStringLiteral("cash"), c.quantities, sale()));
      // Reached only when the return went through; an exception of another type is not caught and
      // fails the test as well.
      ADD_FAILURE() << c.message;
    } catch (const PosReturnRefused& refused) {
      EXPECT_STREQ(refused.what(), c.message);
    }
  }
  // An excess of 0.0000000005 is within the tolerance for rounding, while 0.001 above is not.
  EXPECT_NO_THROW(waitFor(pos::refund(*container, company(), QStringLiteral("cash"), {{"l5", 60.0000000005}}, sale())));
  // One more invoice in all: the accepted return's, and none from the three refused ones.
  EXPECT_EQ(invoices().size(), before + 1);
  // The stock grows by the quantity as passed in, not by a figure rounded or cut to 60.
  EXPECT_EQ(flourStock(), stockBefore + 60.0000000005);
}

}  // namespace
}  // namespace vt
