#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "support/test_backend.h"

namespace vts::test {

namespace {

// A member's item with a stock of 5 and a purchase price of 1.5.
class ItemStock : public ::testing::Test {
 protected:
  void SetUp() override {
    member_ = TestBackend::get().newMember(1);
    api_ = std::make_unique<ApiClient>(TestBackend::get().api(member_));
    item_ = member_.userId + "-item";
    ASSERT_EQ(api_->upsert("items", Json{{"id", item_},
                                         {"company_id", member_.companies.at(0)},
                                         {"name", "Miell 1 kg"},
                                         {"tracks_stock", true},
                                         {"stock", 5},
                                         {"purchase_price", 1.5}})
                  .status,
              201);
  }

  Json stored() const {
    return api_->get("/rest/v1/items?select=name,stock,purchase_price&id=eq." + item_).json();
  }

  Member member_;
  std::unique_ptr<ApiClient> api_;
  std::string item_;
};

TEST_F(ItemStock, AnAdditionAnswersTheNewStockAndAPriceWriteChangesThePriceAlone) {
  auto added = api_->rpc("item_stock_add", Json{{"p_item", item_}, {"p_delta", -7.25}});
  ASSERT_EQ(added.status, 200) << added.body;
  EXPECT_EQ(added.json(), Json(-2.25));
  ASSERT_EQ(api_->rpc("item_purchase_price_set", Json{{"p_item", item_}, {"p_price", 1.8}}).status, 200);
  EXPECT_EQ(stored(), Json::array({Json{{"name", "Miell 1 kg"}, {"stock", -2.25}, {"purchase_price", 1.8}}}));
}

TEST_F(ItemStock, HostileArgumentsAreRefusedAndChangeNothing) {
  const Member other = TestBackend::get().newMember(1);
  const ApiClient otherApi = TestBackend::get().api(other);
  const ApiClient anonymous = TestBackend::get().api();
  struct Case {
    const char* what;
    const ApiClient* api;
    Json arguments;
    int status;
  };
  const std::vector<Case> refused = {
      {"another firm's item", &otherApi, Json{{"p_item", item_}, {"p_delta", 1}}, 403},
      {"no session", &anonymous, Json{{"p_item", item_}, {"p_delta", 1}}, 403},
      {"no such item", api_.get(), Json{{"p_item", item_ + "-gone"}, {"p_delta", 1}}, 403},
      {"NaN", api_.get(), Json{{"p_item", item_}, {"p_delta", "NaN"}}, 400},
      {"Infinity", api_.get(), Json{{"p_item", item_}, {"p_delta", "Infinity"}}, 400},
      {"-Infinity", api_.get(), Json{{"p_item", item_}, {"p_delta", "-Infinity"}}, 400},
      {"null", api_.get(), Json{{"p_item", item_}, {"p_delta", nullptr}}, 400},
      {"a text", api_.get(), Json{{"p_item", item_}, {"p_delta", "many"}}, 400},
      {"beyond any quantity", api_.get(), Json{{"p_item", item_}, {"p_delta", "1e400"}}, 400},
      {"a stock leaving the range", api_.get(), Json{{"p_item", item_}, {"p_delta", 999999999999999}}, 400},
  };
  const Json before = stored();
  for (const Case& c : refused) {
    auto answer = c.api->rpc("item_stock_add", c.arguments);
    EXPECT_EQ(answer.status, c.status) << c.what << ": " << answer.body;
    Json price = c.arguments;
    if (price.contains("p_delta")) {
      price["p_price"] = price["p_delta"];
      price.erase("p_delta");
    }
    if (std::string(c.what) == "a stock leaving the range") continue;
    answer = c.api->rpc("item_purchase_price_set", price);
    EXPECT_EQ(answer.status, c.status) << "price, " << c.what << ": " << answer.body;
  }
  EXPECT_EQ(stored(), before);
}

}  // namespace

}  // namespace vts::test
