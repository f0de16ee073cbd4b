/*
 * Runs stock and purchase price writes against the hosted test server from several signed-in
 * clients and compares the stored row with what the writes should add up to. The fixture makes a
 * new company and item for every test, and the tests write through repositories handed out by
 * repository(). stored() then reads the row back with a plain query of client A, so the result
 * does not come from a repository's own state.
 */
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "features/items/data/items_codec.h"
#include "features/items/data/stock_apply.h"
#include "features/items/data/supabase_items_repository.h"
#include "hosted_accounts.h"
#include "platform/async/wait_for.h"
#include "platform/data/rest_error.h"
#include "platform/utils/id.h"

namespace vt::test {
namespace {

// Drops the quantity that addStock yields, so that its future fits in one list with the void
// futures; an error still passes through the co_await.
Future<void> ignoringStock(Future<double> added) { co_await added; }

// Firm A's company with one stock item of 20 at a purchase price of 1.50, and
// firm B beside it.
class HostedItemStock : public ::testing::Test {
 protected:
  void SetUp() override {
    clientA_ = signedIn(accounts().ownerA);
    colleagueA_ = signedIn(accounts().colleagueA);
    clientB_ = signedIn(accounts().ownerB);
    companyA_ = newCompany(*clientA_, accounts().ownerA.firmId);
    item_ = {.id = newId(), .companyId = companyA_, .name = "Miell 1 kg", .purchasePrice = 1.5, .tracksStock = true,
             .stock = 20};
    waitFor(clientA_->upsert("items", codec_.toRow(item_)));
  }

  std::shared_ptr<SupabaseItemsRepository> repository(const std::shared_ptr<HostedClient>& client) {
    auto made = std::make_shared<SupabaseItemsRepository>(client, std::make_shared<const ItemCodec>(),
                                                          StreamController<RefreshEvent>({.broadcast = true}));
    made_.push_back(made);
    return made;
  }
  void TearDown() override {
    for (const auto& each : made_) each->dispose();
  }

  Item stored() {
    RestQuery query("items");
    query.eq("id", item_.id);
    const Json rows = waitFor(clientA_->select(query)).toJson();
    return rows.size() == 1 ? codec_.fromRow(rows[0]) : Item{};
  }

  ItemCodec codec_;
  std::shared_ptr<HostedClient> clientA_, colleagueA_, clientB_;
  QString companyA_;
  Item item_;
  std::vector<std::shared_ptr<SupabaseItemsRepository>> made_;
};

TEST_F(HostedItemStock, StockMovedFromTwoSessionsAtOnceCountsEveryMove) {
  auto first = repository(clientA_);
  auto second = repository(colleagueA_);
  std::vector<Future<void>> moving;
  for (int i = 0; i < 10; ++i) {
    moving.push_back(ignoringStock(first->addStock(item_.id, -1)));
    moving.push_back(applyStockChange(second, companyA_, {{item_.id, -1}}));
  }
  // All twenty futures exist before the first is waited for, so the moves of the two sessions can
  // overlap. Twenty moves of -1 from 20 end at 0; a write based on an old total would leave some
  // stock over.
  for (Future<void>& each : moving) waitFor(each);
  EXPECT_EQ(stored().stock, 0);
  EXPECT_EQ(waitFor(first->addStock(item_.id, 2.5)), 2.5);
}

TEST_F(HostedItemStock, AnotherFirmsItemIsRefusedAndUnchanged) {
  auto ofB = repository(clientB_);
  // Kept as functions so that each write starts inside the try block below, where its refusal is
  // caught.
  const std::vector<std::function<Future<void>()>> writes = {
      [&] { return ignoringStock(ofB->addStock(item_.id, -5)); },
      [&] { return ofB->setPurchasePrice(item_.id, 9); },
  };
  for (const auto& write : writes) {
    try {
      waitFor(write());
      ADD_FAILURE() << "accepted";
    } catch (const RestError& error) {
      EXPECT_EQ(error.status(), 403) << error.what();
    }
  }
  EXPECT_EQ(stored(), item_);
}

TEST_F(HostedItemStock, APurchasePriceWriteKeepsWhatAnotherSessionChangedMeanwhile) {
  Item renamed = item_;
  renamed.name = "Miell tip 500, 1 kg";
  waitFor(repository(colleagueA_)->upsert(renamed));
  waitFor(repository(colleagueA_)->addStock(item_.id, -3));

  waitFor(repository(clientA_)->setPurchasePrice(item_.id, 1.8));
  Item expected = renamed;
  // Stock (20 - 3 = 17) and name come from the colleague, and only the price from client A. A
  // price write that sent client A's whole older row would bring back the old name and 20.
  expected.stock = 17;
  expected.purchasePrice = 1.8;
  EXPECT_EQ(stored(), expected);
}

}  // namespace
}  // namespace vt::test
