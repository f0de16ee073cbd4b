/*
 * Checks stock and purchase price changes on the in-memory item repository, and the function that
 * applies a set of stock changes to it. The fixture holds a tracked item, a service and a second
 * tracked item, built afresh for each test. A subclass counts list reads, so that the tests can
 * tell how often the list is fetched.
 */
#include <gtest/gtest.h>

#include <limits>
#include <memory>
#include <stdexcept>

#include "features/items/data/items_codec.h"
#include "features/items/data/local_items_repository.h"
#include "features/items/data/stock_apply.h"
#include "platform/async/wait_for.h"
#include "support/fake_hosted_data.h"

namespace vt {
namespace {

// Counts the reads of the company's list.
class CountedItems : public LocalItemsRepository {
 public:
  explicit CountedItems(const QList<Item>& rows) : LocalItemsRepository(std::make_shared<const ItemCodec>(), rows) {}

  Stream<QList<Item>> watch(const QString& companyId) override {
    ++reads;
    return LocalItemsRepository::watch(companyId);
  }

  int reads = 0;
};

class LocalItemsTest : public ::testing::Test {
 protected:
  void TearDown() override { items->dispose(); }

  // Calls the base class's watch by its qualified name, so that looking at the result does not
  // raise the read count under test. The last list heard is used; a missing item fails the test
  // and returns a default one.
  Item stored(const QString& id) {
    test::StreamRecorder<QList<Item>> heard;
    const Subscription listening = heard.listenTo(items->LocalItemsRepository::watch("c1"));
    drainEvents();
    if (!heard.values.empty())
      for (const Item& item : heard.values.back())
        if (item.id == id) return item;
    ADD_FAILURE() << "no item " << id.toStdString();
    return {};
  }

  std::shared_ptr<CountedItems> items = std::make_shared<CountedItems>(QList<Item>{
      {.id = "a", .companyId = "c1", .name = "Kafe", .purchasePrice = 1, .tracksStock = true, .stock = 5},
      {.id = "svc", .companyId = "c1", .name = "Transport", .isService = true},
      {.id = "b", .companyId = "c1", .name = "Ujë", .tracksStock = true, .stock = 0.5},
  });
};

TEST_F(LocalItemsTest, StockAndPurchasePriceChangeAloneAndRefuseWhatCannotBeStored) {
  // The call returns the new stock, 5 − 7.25 = −2.25, so stock may go below zero.
  EXPECT_EQ(waitFor(items->addStock("a", -7.25)), -2.25);
  waitFor(items->setPurchasePrice("a", 1.8));
  Item expected{.id = "a", .companyId = "c1", .name = "Kafe", .purchasePrice = 1.8, .tracksStock = true, .stock = -2.25};
  EXPECT_EQ(stored("a"), expected);

  const double inf = std::numeric_limits<double>::infinity();
  EXPECT_THROW(waitFor(items->addStock("gone", 1)), std::invalid_argument);
  EXPECT_THROW(waitFor(items->setPurchasePrice("gone", 1)), std::invalid_argument);
  EXPECT_THROW(waitFor(items->addStock("a", std::numeric_limits<double>::quiet_NaN())), std::invalid_argument);
  EXPECT_THROW(waitFor(items->addStock("a", -inf)), std::invalid_argument);
  EXPECT_THROW(waitFor(items->setPurchasePrice("a", inf)), std::invalid_argument);
  // The refused calls must have left the item untouched.
  EXPECT_EQ(stored("a"), expected);
}

TEST_F(LocalItemsTest, ApplyingAChangeReadsOnceAndMovesOnlyTrackedItems) {
  waitFor(applyStockChange(items, "c1", {}));
  EXPECT_EQ(items->reads, 0) << "an empty change reads nothing";

  // Four changes share one read. The unknown id is skipped without an error, although addStock
  // itself refuses it; \"a\" goes from 5 to 6.5 and \"b\" from 0.5 to −1.5.
  waitFor(applyStockChange(items, "c1", {{"b", -2}, {"svc", 3}, {"gone", 1}, {"a", 1.5}}));
  EXPECT_EQ(items->reads, 1);
  EXPECT_EQ(stored("a").stock, 6.5);
  EXPECT_EQ(stored("b").stock, -1.5) << "no lower limit";
  EXPECT_EQ(stored("svc").stock, 0) << "a service tracks no stock";
}

}  // namespace
}  // namespace vt
