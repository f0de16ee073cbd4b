/*
 * Saves invoices and moves the stock that documents account for, then checks the stored rows. Two
 * kinds of procedure are involved: invoice_save writes the document itself, while
 * document_stock_set and document_stock_baseline keep a record, per company and document, of what
 * the document has done to stock. Saving the invoice here moves no stock, so the item stays at 20
 * until a stock call is made. Each test starts from that item and invoice and reads the results
 * back as the owner.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/test_backend.h"

namespace vts::test {

namespace {

// A member's company with a stock item of 20 and an issued invoice of 100.00
// without payments, written as the client writes it.
class InvoiceSave : public OneCompanyTest {
 protected:
  // The base class comes first because the ids are built from its member. They begin with the user
  // id, which keeps them apart from those of other members on the same backend. The insert over
  // REST answers 201, the procedure 200.
  void SetUp() override {
    OneCompanyTest::SetUp();
    item_ = member_.userId + "-item";
    invoice_ = member_.userId + "-invoice";
    ASSERT_EQ(api_->upsert("items", Json{{"id", item_}, {"company_id", company_}, {"name", "Miell"},
                                         {"tracks_stock", true}, {"stock", 20}})
                  .status,
              201);
    auto saved = api_->rpc("invoice_save", Json{{"p_row", row()}});
    ASSERT_EQ(saved.status, 200) << saved.body;
  }

  // The keys of "extra" are deliberately not in alphabetical order, so that a store that sorts
  // them is noticed. The payments are a parameter to let a test save a copy that carries its own.
  Json row(Json payments = Json::array()) const {
    return Json{{"id", invoice_},
                {"company_id", company_},
                {"kind", "sale"},
                {"number", "F-2026-001"},
                {"date", "2026-03-01"},
                {"status", "issued"},
                {"gross", 100},
                {"extra", Json{{"z", 1}, {"a", 2}}},
                {"lines", Json::array({Json{{"id", "l1"}, {"quantity", 1}, {"unit_price", 100}}})},
                {"payments", std::move(payments)}};
  }
  static Json payment(const char* id, double amount) {
    return Json{{"id", id}, {"date", "2026-03-02"}, {"amount", amount}, {"method", "bank"}};
  }
  // Only these four columns are compared before and after a call; a test that cares about another
  // one has to add it to the select.
  Json stored() const {
    return api_->get("/rest/v1/invoices?select=status,payments,extra,note&id=eq." + invoice_).json().at(0);
  }
  double stock() const {
    return api_->get("/rest/v1/items?select=stock&id=eq." + item_).json().at(0).at("stock").get<double>();
  }
  // The effect is the total the document should have on each item, not a step to add: negative for
  // goods going out. The baseline says what it had already done, and counts when no record exists
  // yet. Both are Json so that wrong types can be sent.
  HttpAnswer setStock(const ApiClient& api, const std::string& document, Json effect, Json baseline) const {
    return api.rpc("document_stock_set", Json{{"p_company", company_}, {"p_document", document},
                                              {"p_effect", std::move(effect)}, {"p_baseline", std::move(baseline)}});
  }

  std::string item_;
  std::string invoice_;
};

// Payments change only through their own procedures: a save of a stored
// invoice keeps those stored, whatever its copy carries.
TEST_F(InvoiceSave, ASaveKeepsTheStoredPaymentsAndTheOrderOfKeys) {
  ASSERT_EQ(api_->rpc("invoice_add_payment", Json{{"p_invoice", invoice_}, {"p_payment", payment("p1", 30)}}).status,
            200);
  // Saved from a copy read before the payment, with a payment of its own.
  Json edited = row(Json::array({payment("p2", 70)}));
  edited["note"] = "Dorëzuar";
  auto saved = api_->rpc("invoice_save", Json{{"p_row", edited}});
  ASSERT_EQ(saved.status, 200) << saved.body;
  EXPECT_EQ(saved.json().at("payments"), Json::array({payment("p1", 30)}));

  const Json now = stored();
  EXPECT_EQ(now.at("note"), "Dorëzuar");
  EXPECT_EQ(now.at("status"), "partiallyPaid") << "30 of 100";
  EXPECT_EQ(now.at("payments"), Json::array({payment("p1", 30)}));
  // Compared as text because the order of the keys is the point here.
  EXPECT_EQ(now.at("extra").dump(), R"({"z":1,"a":2})");
}

// The move is the wanted effect less the recorded one. With a baseline of -3 and an effect of -5
// the item moves by -2, from 20 to 18. The tests then repeat the call, withdraw it, and start a
// second document from a recorded baseline.
TEST_F(InvoiceSave, ADocumentsStockMovesByWhatItShouldDoLessWhatItHasDone) {
  // A braced list of pairs that begin with a string becomes a Json object, here one item with its
  // quantity.
  const Json sold = {{item_, -3}};
  // Saved before there were records: what the previous version did counts.
  ASSERT_EQ(setStock(*api_, invoice_, Json{{item_, -5}}, sold).status, 200);
  EXPECT_EQ(stock(), 18);
  // The record now says -5, so nothing is left to move and the answer, which lists the moves made,
  // is empty. The empty baseline sent this time does not replace the record.
  auto again = setStock(*api_, invoice_, Json{{item_, -5}}, Json::object());
  ASSERT_EQ(again.status, 200) << again.body;
  EXPECT_EQ(again.json(), Json::object());
  EXPECT_EQ(stock(), 18);
  // An empty effect means the document should do nothing, so the recorded -5 is given back: 18 + 5
  // = 23.
  ASSERT_EQ(setStock(*api_, invoice_, Json::object(), Json::object()).status, 200);
  EXPECT_EQ(stock(), 23) << "the document's whole effect taken back";

  // A baseline recorded first is what a later move starts from.
  const std::string next = invoice_ + "-2";
  ASSERT_EQ(api_->rpc("document_stock_baseline",
                      Json{{"p_company", company_}, {"p_document", next}, {"p_baseline", Json{{item_, -1}}}})
                .status,
            200);
  // The recorded -1 counts, not the empty baseline of this call: -4 less -1 is -3, and 23 becomes
  // 20. An item id that does not exist does not make the call fail or stop the other move.
  ASSERT_EQ(setStock(*api_, next, Json{{item_, -4}, {"no-such-item", 2}}, Json::object()).status, 200);
  EXPECT_EQ(stock(), 20);
}

// Another firm that learns a document's id records it first under its own
// company: the document's own company still moves its stock.
TEST_F(InvoiceSave, AnotherFirmsRecordUnderTheSameDocumentIdBlocksNothing) {
  const Member other = TestBackend::get().newMember(1);
  const ApiClient otherApi = TestBackend::get().api(other);
  auto claimed = otherApi.rpc("document_stock_baseline", Json{{"p_company", other.companies.at(0)},
                                                              {"p_document", invoice_},
                                                              {"p_baseline", Json{{item_, 1000}}}});
  // The other firm's claim is accepted, not refused, because it is filed under its own company.
  ASSERT_EQ(claimed.status, 200) << claimed.body;
  auto moved = setStock(*api_, invoice_, Json{{item_, -2}}, Json::object());
  ASSERT_EQ(moved.status, 200) << moved.body;
  // Were records found by document id alone, the baseline of 1000 would count and the move would
  // be -2 - 1000 = -1002.
  EXPECT_EQ(moved.json(), (Json{{item_, -2}}));
  EXPECT_EQ(stock(), 18);
  // Each firm sees its own record only.
  EXPECT_EQ(api_->get("/rest/v1/document_stock_effects?select=company_id,effect&id=eq." + invoice_).json(),
            Json::array({Json{{"company_id", company_}, {"effect", Json{{item_, -2}}}}}));
  // Both records share the document id, so this read returns a single row only because each firm
  // is shown its own.
  EXPECT_EQ(otherApi.get("/rest/v1/document_stock_effects?select=company_id&id=eq." + invoice_).json(),
            Json::array({Json{{"company_id", other.companies.at(0)}}}));
}

TEST_F(InvoiceSave, HostileCallsAreRefusedAndChangeNothing) {
  const Member other = TestBackend::get().newMember(1);
  const ApiClient otherApi = TestBackend::get().api(other);
  const ApiClient anonymous = TestBackend::get().api();
  // The same invoice id under the other firm's own company: a row that company could otherwise
  // save, refused because the id already belongs to an invoice elsewhere.
  Json theirs = row();
  theirs["company_id"] = other.companies.at(0);
  struct Case {
    const char* what;
    const ApiClient* api;
    const char* procedure;
    Json arguments;
    int status;
  };
  // Large enough to show: if one of these calls went through, the stock of 20 would fall to -80.
  const Json effect = Json{{item_, -100}};
  // Wrong callers get 403 and malformed arguments 400. NaN is sent as text because JSON has no
  // such number, and a row sent as text is refused even though the text itself is a valid row.
  const std::vector<Case> refused = {
      {"another firm saving over the invoice", &otherApi, "invoice_save", Json{{"p_row", row()}}, 403},
      {"another firm taking the invoice's id", &otherApi, "invoice_save", Json{{"p_row", theirs}}, 403},
      {"no session", &anonymous, "invoice_save", Json{{"p_row", row()}}, 403},
      {"a row in text", api_.get(), "invoice_save", Json{{"p_row", row().dump()}}, 400},
      {"another firm's stock", &otherApi, "document_stock_set",
       Json{{"p_company", company_}, {"p_document", "x"}, {"p_effect", effect}, {"p_baseline", Json::object()}}, 403},
      {"no session's stock", &anonymous, "document_stock_set",
       Json{{"p_company", company_}, {"p_document", "x"}, {"p_effect", effect}, {"p_baseline", Json::object()}}, 403},
      {"another firm's baseline", &otherApi, "document_stock_baseline",
       Json{{"p_company", company_}, {"p_document", "x"}, {"p_baseline", effect}}, 403},
      {"an effect that is a list", api_.get(), "document_stock_set",
       Json{{"p_company", company_}, {"p_document", "x"}, {"p_effect", Json::array()}, {"p_baseline", Json::object()}},
       400},
      {"a quantity that is NaN", api_.get(), "document_stock_set",
       Json{{"p_company", company_}, {"p_document", "x"}, {"p_effect", Json{{item_, "NaN"}}},
        {"p_baseline", Json::object()}},
       400},
      {"no document", api_.get(), "document_stock_set",
       Json{{"p_company", company_}, {"p_document", ""}, {"p_effect", effect}, {"p_baseline", Json::object()}}, 400},
  };
  const Json before = stored();
  for (const Case& c : refused) {
    auto answer = c.api->rpc(c.procedure, c.arguments);
    EXPECT_EQ(answer.status, c.status) << c.what << ": " << answer.body;
  }
  // Statuses alone would not reveal a call that wrote something before it was refused, so the
  // invoice and the stock are both read again.
  EXPECT_EQ(stored(), before);
  EXPECT_EQ(stock(), 20);
}

}  // namespace

}  // namespace vts::test
