#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "db/connection.h"
#include "support/test_backend.h"

namespace vts::test {

namespace {

// A member's company; each test stores the documents it pays.
class InvoiceAddPayment : public OneCompanyTest {
 protected:
  // A document of 100.00 without payments, stored as the client saves it.
  std::string store(const std::string& suffix, const Json& fields) const {
    const std::string id = member_.userId + "-" + suffix;
    Json row{{"id", id},
             {"company_id", company_},
             {"kind", "sale"},
             {"number", suffix},
             {"date", "2026-03-01"},
             {"status", "issued"},
             {"gross", 100},
             {"lines", Json::array({Json{{"id", "l1"}, {"quantity", 1}, {"unit_price", 100}}})}};
    for (const auto& [key, value] : fields.items()) row[key] = value;
    const auto saved = api_->rpc("invoice_save", Json{{"p_row", row}});
    EXPECT_EQ(saved.status, 200) << saved.body;
    return id;
  }
  static Json payment(const char* id, double amount = 40) {
    return Json{{"id", id}, {"date", "2026-03-02"}, {"amount", amount}, {"method", "bank"}};
  }
  HttpAnswer pay(const ApiClient& api, const std::string& invoice, const Json& payment) const {
    return api.rpc("invoice_add_payment", Json{{"p_invoice", invoice}, {"p_payment", payment}});
  }
  Json stored(const std::string& invoice) const {
    return api_->get("/rest/v1/invoices?select=status,payments&id=eq." + invoice).json().at(0);
  }
};

// Money is taken only against a document the ledger posts: a pro forma, a
// delivery note, a summary invoice, a draft or a cancelled document is
// refused and keeps what it had; a payment it already holds is answered as
// before.
TEST_F(InvoiceAddPayment, OnlyADocumentThatPostsTakesAPayment) {
  struct Case {
    const char* what;
    Json fields;
    bool takes;
  };
  const std::vector<Case> cases = {
      {"an issued invoice", Json::object(), true},
      {"a purchase whose type names a sale's delivery note", Json{{"kind", "purchase"}, {"doc_type", "deliveryNote"}},
       true},
      {"a purchase whose intro reads as a pro forma", Json{{"kind", "purchase"}, {"intro", "PRO-FATURË"}}, true},
      {"a pro forma", Json{{"intro", "Pro-faturë / Ofertë"}}, false},
      {"a delivery note", Json{{"doc_type", "deliveryNote"}}, false},
      {"a summary invoice", Json{{"doc_type", "summaryInvoice"}}, false},
      {"a draft", Json{{"status", "draft"}}, false},
      {"a cancelled invoice", Json{{"status", "cancelled"}}, false},
  };
  int n = 0;
  for (const Case& c : cases) {
    const std::string invoice = store("D-" + std::to_string(++n), c.fields);
    const Json before = stored(invoice);
    const auto answer = pay(*api_, invoice, payment("p1"));
    if (c.takes) {
      EXPECT_EQ(answer.status, 200) << c.what << ": " << answer.body;
      EXPECT_EQ(stored(invoice).at("payments"), Json::array({payment("p1")})) << c.what;
      continue;
    }
    EXPECT_EQ(answer.status, 400) << c.what << ": " << answer.body;
    EXPECT_EQ(answer.json().value("code", ""), "23514") << c.what << ": " << answer.body;
    EXPECT_EQ(stored(invoice), before) << c.what;
  }

  // A payment taken before the invoice was cancelled: sent again (a retry
  // after a lost answer), it is answered as held, and nothing changes.
  const std::string paid = store("D-paid", Json::object());
  ASSERT_EQ(pay(*api_, paid, payment("p1")).status, 200);
  const Json cancelledRow = stored(paid);
  db::Connection(TestBackend::get().conninfo())
      .exec("update public.invoices set status = 'cancelled' where id = $1", {paid});
  const auto again = pay(*api_, paid, payment("p1"));
  EXPECT_EQ(again.status, 200) << again.body;
  EXPECT_EQ(again.json(), false);
  EXPECT_EQ(stored(paid).at("payments"), cancelledRow.at("payments"));
}

// A document's status follows the payments against what its partner is
// owed, when the row names it: a landlord paid the rent less the tax
// withheld is paid, and so is a credit note whose money went back; a row
// written before, without it, follows its gross. A save and a payment
// taken back follow the same rule.
TEST_F(InvoiceAddPayment, TheStatusFollowsWhatThePartnerIsOwed) {
  struct Case {
    const char* what;
    Json fields;
    double paid;
    const char* status;
  };
  const std::vector<Case> cases = {
      {"rent less 9 % withheld", Json{{"kind", "purchase"}, {"gross", 1000}, {"owed", 910}}, 910, "paid"},
      {"reverse charge", Json{{"kind", "purchase"}, {"gross", 590}, {"owed", 500}}, 500, "paid"},
      {"a row without what it owes", Json{{"kind", "purchase"}, {"gross", 1000}}, 910, "partiallyPaid"},
      {"a credit note given back", Json{{"gross", -1180}, {"owed", -1180}}, -1180, "paid"},
  };
  int n = 0;
  for (const Case& c : cases) {
    const std::string invoice = store("O-" + std::to_string(++n), c.fields);
    ASSERT_EQ(pay(*api_, invoice, payment("p1", c.paid)).status, 200) << c.what;
    EXPECT_EQ(stored(invoice).at("status"), c.status) << c.what;
    store("O-" + std::to_string(n), c.fields);
    EXPECT_EQ(stored(invoice).at("status"), c.status) << c.what << ", saved again";
    const auto taken = api_->rpc("invoice_remove_payment", Json{{"p_invoice", invoice}, {"p_payment", "p1"}});
    ASSERT_EQ(taken.status, 200) << c.what << ": " << taken.body;
    EXPECT_EQ(stored(invoice).at("status"), "issued") << c.what;
  }
}

TEST_F(InvoiceAddPayment, HostileCallsChangeNothing) {
  auto& backend = TestBackend::get();
  const std::string invoice = store("H-1", Json::object());
  const Member other = backend.newMember(1);
  // An accountant of another firm, invited to that firm's company only.
  const Member accountant = backend.newMember(0);
  db::Connection(backend.conninfo())
      .exec("insert into public.company_accountants (company_id, email, status, user_id)"
            " values ($1, $2, 'accepted', $3)",
            {other.companies.at(0), accountant.email, accountant.userId});
  std::string forgedToken = member_.accessToken();
  forgedToken[forgedToken.size() - 3] = forgedToken[forgedToken.size() - 3] == 'A' ? 'B' : 'A';
  const ApiClient otherApi = backend.api(other);
  const ApiClient accountantApi = backend.api(accountant);
  const ApiClient anonymous = backend.api();
  const ApiClient forged = backend.api(forgedToken);
  const ApiClient noKey(backend.port(), "", member_.accessToken());
  struct Case {
    const char* what;
    const ApiClient* api;
    Json payment;
    int status;
  };
  const std::vector<Case> hostile = {
      {"another firm", &otherApi, payment("p1"), 403},
      {"an accountant of another firm", &accountantApi, payment("p1"), 403},
      {"no session", &anonymous, payment("p1"), 403},
      {"a forged token", &forged, payment("p1"), 401},
      {"no key", &noKey, payment("p1"), 401},
      {"a payment that is no object", api_.get(), Json::array({payment("p1")}), 400},
      {"an amount in text", api_.get(), Json{{"id", "p1"}, {"date", "2026-03-02"}, {"amount", "40"}}, 400},
      {"an oversized reference", api_.get(),
       Json{{"id", "p1"}, {"date", "2026-03-02"}, {"amount", 40}, {"reference", std::string(2 * 1024 * 1024, 'x')}},
       413},
  };
  const Json before = stored(invoice);
  for (const Case& c : hostile) {
    const auto answer = pay(*c.api, invoice, c.payment);
    EXPECT_EQ(answer.status, c.status) << c.what << ": " << answer.body.substr(0, 200);
  }
  EXPECT_EQ(stored(invoice), before);
}

}  // namespace

}  // namespace vts::test
