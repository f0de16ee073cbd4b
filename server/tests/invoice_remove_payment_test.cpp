/*
 * Takes recorded payments off an invoice through the invoice_remove_payment procedure and checks
 * what the database then holds. Each test starts from a freshly saved invoice, calls the procedure
 * as its owner or as someone else, and reads status and payments back over the REST interface
 * instead of relying on the answer alone. Saving and adding payments are called as well, because a
 * removal must survive a later save of an outdated copy.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/test_backend.h"

namespace vts::test {

namespace {

// A member's issued invoice of 100.00 with two bank payments of 30 and 70.
class InvoiceRemovePayment : public OneCompanyTest {
 protected:
  // The base class has to run first, since the ids and calls below use the member, company and
  // client it prepares. The payments can go in with the save because the invoice is new.
  void SetUp() override {
    OneCompanyTest::SetUp();
    invoice_ = member_.userId + "-invoice";
    auto saved = api_->rpc(
        "invoice_save",
        Json{{"p_row", Json{{"id", invoice_},
                            {"company_id", company_},
                            {"kind", "sale"},
                            {"number", "F-2026-001"},
                            {"date", "2026-03-01"},
                            {"status", "issued"},
                            {"gross", 100},
                            {"lines", Json::array({Json{{"id", "l1"}, {"quantity", 1}, {"unit_price", 100}}})},
                            {"payments", Json::array({payment("p1", 30), payment("p2", 70)})}}}});
    // A fatal failure in SetUp keeps the test body from running, so no test works on an invoice
    // that was not stored.
    ASSERT_EQ(saved.status, 200) << saved.body;
  }

  // Used both for what is sent and for what is expected back, so a stored payment must return with
  // the same members and values.
  static Json payment(const char* id, double amount) {
    return Json{{"id", id}, {"date", "2026-03-02"}, {"amount", amount}, {"method", "bank"}};
  }
  // Reads as the owner, whatever client made the call under test; at(0) throws if the invoice
  // cannot be found.
  Json stored() const {
    return api_->get("/rest/v1/invoices?select=status,payments&id=eq." + invoice_).json().at(0);
  }
  // The payment is Json and not a string so that the refused calls can send other types, and the
  // client and invoice are parameters for the same reason.
  HttpAnswer remove(const ApiClient& api, const std::string& invoice, const Json& payment) const {
    return api.rpc("invoice_remove_payment", Json{{"p_invoice", invoice}, {"p_payment", payment}});
  }

  std::string invoice_;
};

// The status is worked out from what is left: without the 70 there are 30 of 100, partly paid, and
// without the 30 there is nothing, so the invoice is back to issued. The answer says whether a
// payment was taken off, which lets a caller repeat the call without harm.
TEST_F(InvoiceRemovePayment, TakesOnePaymentOffAndTheStatusFollowsTheRest) {
  auto removed = remove(*api_, invoice_, "p2");
  ASSERT_EQ(removed.status, 200) << removed.body;
  EXPECT_EQ(removed.json(), true);
  EXPECT_EQ(stored(), (Json{{"status", "partiallyPaid"}, {"payments", Json::array({payment("p1", 30)})}}));

  // Again, as after a failure half-way: nothing more happens.
  auto again = remove(*api_, invoice_, "p2");
  ASSERT_EQ(again.status, 200) << again.body;
  EXPECT_EQ(again.json(), false);

  ASSERT_EQ(remove(*api_, invoice_, "p1").status, 200);
  EXPECT_EQ(stored(), (Json{{"status", "issued"}, {"payments", Json::array()}}));
}

// The editor's copy read before a payment was recorded and removed again
// brings nothing back when saved: a save of a stored invoice keeps the
// stored payments, and a new invoice keeps those it carries.
TEST_F(InvoiceRemovePayment, AnOlderCopySavedAfterARemovalBringsNoPaymentBack) {
  // This copy holds p1 and p2; the one read after the next call holds p3 as well. Both are out of
  // date once p3 and p2 are removed.
  Json older = api_->get("/rest/v1/invoices?select=*&id=eq." + invoice_).json().at(0);
  older.erase("created_at");
  ASSERT_EQ(api_->rpc("invoice_add_payment", Json{{"p_invoice", invoice_}, {"p_payment", payment("p3", 100)}}).status,
            200);
  Json seenWithIt = api_->get("/rest/v1/invoices?select=*&id=eq." + invoice_).json().at(0);
  seenWithIt.erase("created_at");
  ASSERT_EQ(remove(*api_, invoice_, "p3").status, 200);
  ASSERT_EQ(remove(*api_, invoice_, "p2").status, 200);
  const Json expected{{"status", "partiallyPaid"}, {"payments", Json::array({payment("p1", 30)})}};
  ASSERT_EQ(stored(), expected);

  // Each copy is taken by value because it is edited. It claims to be paid and carries removed
  // payments, yet 30 of 100 must remain partly paid.
  for (Json copy : {older, seenWithIt}) {
    copy["note"] = "edited";
    copy["status"] = "paid";
    auto saved = api_->rpc("invoice_save", Json{{"p_row", copy}});
    ASSERT_EQ(saved.status, 200) << saved.body;
    EXPECT_EQ(saved.json().at("payments"), expected.at("payments"));
    EXPECT_EQ(stored(), expected);
  }
  // Shows that the saves did write the row, so the payments were kept on purpose and not because
  // the save was ignored.
  EXPECT_EQ(api_->get("/rest/v1/invoices?select=note&id=eq." + invoice_).json().at(0).at("note"), "edited");

  // A new id has no stored payments to keep, so those in the row count: 20 of 20 makes it paid
  // although the row says issued.
  const std::string cashSale = invoice_ + "-cash";
  auto created = api_->rpc(
      "invoice_save",
      Json{{"p_row", Json{{"id", cashSale},
                          {"company_id", company_},
                          {"kind", "sale"},
                          {"number", "K-2026-001"},
                          {"date", "2026-03-01"},
                          {"status", "issued"},
                          {"gross", 20},
                          {"payments", Json::array({payment("cash-1", 20)})}}}});
  ASSERT_EQ(created.status, 200) << created.body;
  EXPECT_EQ(created.json().at("status"), "paid");
  EXPECT_EQ(created.json().at("payments"), Json::array({payment("cash-1", 20)}));
}

TEST_F(InvoiceRemovePayment, HostileCallsChangeNothing) {
  const Member other = TestBackend::get().newMember(1);
  const ApiClient otherApi = TestBackend::get().api(other);
  const ApiClient anonymous = TestBackend::get().api();
  struct Case {
    const char* what;
    const ApiClient* api;
    std::string invoice;
    Json payment;
    int status;
  };
  // An invoice that does not exist gets the same 403 as one of another firm, so the answer does
  // not reveal which ids are in use. The oversized name is 2 MiB and is refused for its size with
  // 413.
  const std::vector<Case> hostile = {
      {"another firm", &otherApi, invoice_, "p1", 403},
      {"no session", &anonymous, invoice_, "p1", 403},
      {"no payment named", api_.get(), invoice_, "", 400},
      // Taken as its text, which names no payment: answered false.
      {"a payment that is no text", api_.get(), invoice_, Json::array({"p1"}), 200},
      {"an invoice that is not there", api_.get(), invoice_ + "-gone", "p1", 403},
      {"an oversized name", api_.get(), invoice_, std::string(2 * 1024 * 1024, 'x'), 413},
  };
  const Json before = stored();
  for (const Case& c : hostile) {
    auto answer = remove(*c.api, c.invoice, c.payment);
    EXPECT_EQ(answer.status, c.status) << c.what << ": " << answer.body.substr(0, 200);
  }
  // Covers the one call answered with 200 too: it must leave both payments in place like the
  // refused ones.
  EXPECT_EQ(stored(), before);
}

}  // namespace

}  // namespace vts::test
