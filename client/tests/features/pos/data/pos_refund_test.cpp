#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "features/auth/data/demo_user.h"
#include "features/auth/domain/current_user.h"
#include "features/companies/data/companies_repository.h"
#include "features/companies/data/selected_company.h"
#include "features/demo/data/demo_rows.h"
#include "features/demo/domain/demo_seed.h"
#include "features/fiscal/data/first_list.h"
#include "features/fiscal/data/fiscal_repository.h"
#include "features/invoices/data/invoices_repository.h"
#include "features/items/data/items_repository.h"
#include "features/ledger/data/account_mapping_repository.h"
#include "features/ledger/data/journal_repository.h"
#include "features/pos/data/pos_checkout_service.h"
#include "platform/async/wait_for.h"
#include "platform/data/backend.h"
#include "platform/preferences/preferences_service.h"
#include "platform/state/state.h"
#include "support/temporary_preferences.h"

namespace vt {
namespace {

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
    listening.push_back(container->listen(companiesStreamProvider, {}));
    drainEvents();
    waitFor(container->notifier(selectedCompanyIdProvider).select(demoTradeId));
    drainEvents();
  }

  template <class T>
  QList<T> rows(const std::shared_ptr<EntityRepository<T>>& repository) {
    return waitFor(firstOf(repository->watch(demoTradeId)));
  }
  QList<Invoice> invoices() { return waitFor(firstOf(container->read(invoicesRepositoryProvider)->watch(demoTradeId))); }
  Invoice sale() {
    for (const Invoice& invoice : invoices())
      if (invoice.id == u"s4") return invoice;
    return {};
  }
  double flourStock() {
    for (const Item& item : waitFor(firstOf(container->read(itemsRepositoryProvider)->watch(demoTradeId))))
      if (item.id == u"i-2") return item.stock;
    return -1;
  }
  Company company() { return Company{.id = demoTradeId}; }

  test::TemporaryPreferences preferences;
  std::unique_ptr<ProviderContainer> container;
  std::vector<Subscription> listening;
};

TEST_F(PosRefundTest, AReturnIsPaidBookedRestockedAndFiscalised) {
  const double stockBefore = flourStock();
  const PosSale first = waitFor(pos::refund(*container, company(), QStringLiteral("cash"), {{"l5", 2}}, sale()));
  const Invoice& back = first.invoice;
  EXPECT_EQ(back.number, QStringLiteral("KTH-%1-00001").arg(QDate::currentDate().year()));
  EXPECT_EQ(back.status, InvoiceStatus::paid);
  ASSERT_EQ(back.payments.size(), 1u);
  EXPECT_DOUBLE_EQ(back.payments[0].amount, -30.24);
  EXPECT_EQ(back.payments[0].method, u"cash");
  EXPECT_EQ(flourStock(), stockBefore + 2);
  EXPECT_TRUE(invoices().contains(back));

  QStringList entryIds;
  for (const JournalEntry& entry : waitFor(firstOf(container->read(journalRepositoryProvider)->watch(demoTradeId))))
    entryIds << entry.id;
  EXPECT_TRUE(entryIds.contains(QStringLiteral("je-inv-") + back.id));
  EXPECT_TRUE(entryIds.contains(QStringLiteral("je-pay-") + back.payments[0].id));

  ASSERT_TRUE(first.couponId);
  EXPECT_FALSE(first.fiscalError);
  FiscalCoupon coupon;
  for (const FiscalCoupon& row : rows(container->read(fiscalCouponsRepositoryProvider)))
    if (row.id == *first.couponId) coupon = row;
  EXPECT_EQ(coupon.type, u"return");
  EXPECT_EQ(coupon.referenceNo, 1000);
  EXPECT_EQ(coupon.total, 3024);

  // The second return numbers on and sees what is left.
  const PosSale second = waitFor(pos::refund(*container, company(), QStringLiteral("bank"), {{"l5", 58}}, sale()));
  EXPECT_TRUE(second.invoice.number.endsWith(u"-00002"));
  EXPECT_EQ(pos_checkout::returnable(sale(), invoices()).value(QStringLiteral("l5")), 0);
}

TEST_F(PosRefundTest, RefusedReturnsWriteNothing) {
  const qsizetype before = invoices().size();
  const double stockBefore = flourStock();
  struct Case {
    pos_checkout::Quantities quantities;
    const char* message;
  };
  const std::vector<Case> cases{{{{"l5", 60.001}}, "more than was sold"},
                                {{{"unknown", 1}}, "more than was sold"},
                                {{{"l5", 0}}, "nothing to return"}};
  for (const Case& c : cases) {
    try {
      waitFor(pos::refund(*container, company(), QStringLiteral("cash"), c.quantities, sale()));
      ADD_FAILURE() << c.message;
    } catch (const PosReturnRefused& refused) {
      EXPECT_STREQ(refused.what(), c.message);
    }
  }
  EXPECT_NO_THROW(waitFor(pos::refund(*container, company(), QStringLiteral("cash"), {{"l5", 60.0000000005}}, sale())));
  EXPECT_EQ(invoices().size(), before + 1);
  EXPECT_EQ(flourStock(), stockBefore + 60.0000000005);
}

}  // namespace
}  // namespace vt
