/*
 * Drives the fiscal coupon flow over HTTP against the shared test backend: staff register a till
 * for a company, an invoice is filed as a plain row, and a call to fiscalize turns that row into a
 * coupon which the office accepts, refuses or leaves waiting. How the office behaves is set in
 * fiscal.office_mode, a table shared by the whole backend, so each test starts and ends in
 * "fiscalize" mode. The tests then read coupons back through the API as the company's member, or
 * through a direct database connection where a client may not look. Order counts in nearly every
 * test: first the till, then the invoice row, then its sale coupon, and only after that a cancel,
 * a return, a retry or a verification.
 */
#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <future>
#include <map>
#include <sstream>

#include "db/connection.h"
#include "fiscal/till_keys.h"
#include "support/test_backend.h"
#include "util/json_input.h"

namespace vts::test {

namespace {

// Opens a fresh connection on each call, straight to the database and past the HTTP API. Tests use
// it for what a client is refused: switching the office's mode, backdating a coupon, reading
// sealed keys and counting rows whoever they belong to.
db::Connection owner() { return db::Connection(TestBackend::get().conninfo()); }

// The update has no where clause, and the mode belongs to the backend rather than to one company
// or till. It holds for every coupon sent after it until the next call, so a test that needs two
// behaviours switches between the requests.
void setOfficeMode(const std::string& mode) { owner().exec("update fiscal.office_mode set mode = $1", {mode}); }

// Builds an invoice row only; nothing is sent until file() posts it. The number is derived from
// the id, so "inv-1" becomes "2026-inv-1", and ids that differ give numbers that differ. Returns
// are filed with kind "sale" as well: what marks them is return_of together with negative
// quantities.
Json saleRow(const std::string& id, const std::string& companyId, const Json& lines,
             const std::string& returnOf = {}) {
  Json row{{"id", id},          {"company_id", companyId}, {"kind", "sale"},  {"number", "2026-" + id},
           {"date", "2026-05-04"}, {"status", "issued"},    {"lines", lines}};
  // Left out altogether for an ordinary sale, so the row does not carry an empty string as the id
  // of a sale it gives back.
  if (!returnOf.empty()) row["return_of"] = returnOf;
  return row;
}

// Prices are in euros before tax, while coupons count in cents with tax. So line(2, 14, "reduced")
// comes out as 2800 net plus 8 % or 224 tax, and line(1, 25, "standard") as 2500 plus 18 % or 450.
// A quantity below zero makes a line that gives goods back. The item id stays null unless a test
// sets one.
Json line(double quantity, double price, const char* vatRate) {
  return Json{{"id", "l"},           {"item_id", nullptr},      {"description", "Miell 25 kg"},
              {"quantity", quantity}, {"unit", "thes"},          {"unit_price", price},
              {"discount_percent", 0}, {"vat_rate", vatRate}};
}

// A company of firm A with an active till registered by staff, and a member
// of another firm B.
class Fiscal : public OneCompanyTest {
 protected:
  // The base class runs first because it provides company_, which the update below needs. The
  // staff member gets no company and is promoted by an admin command that finds the account by its
  // email. The company's number 811234567 is set here since it becomes the middle part of the
  // till's identifier and is checked again in the staff listing.
  void SetUp() override {
    OneCompanyTest::SetUp();
    auto& backend = TestBackend::get();
    staff_ = backend.newMember(0);
    backend.admin({"make-staff", staff_.email});
    stranger_ = backend.newMember(1);
    owner().exec("update public.companies set nui = '811234567', name = 'Drita SH.P.K.' where id = $1", {company_});
    setOfficeMode("fiscalize");
  }
  // Needed even after a test that failed halfway: the mode outlives the fixture, and a leftover
  // "reject" or "offline" would make sales in the next test fail for no visible reason.
  void TearDown() override { setOfficeMode("fiscalize"); }

  HttpAnswer onboard(const Member& who, Json extra = Json::object()) const {
    return onboard(TestBackend::get().api(who), std::move(extra));
  }
  // Takes a ready client so that a test can register a till on a server other than the shared one,
  // as the key import test does.
  HttpAnswer onboard(const ApiClient& api, Json extra) const {
    Json body{{"company_id", company_},   {"environment", "test"}, {"branch_id", 3},  {"pos_id", 12},
              {"operator_id", "op1"},     {"location", "Prishtinë"}, {"fiscalization_no", "FK-1"}, {"mode", "generate"}};
    // Fields given by the caller replace the defaults one by one, the rest stay. {"mode":
    // "import"} therefore changes the mode but keeps branch 3 and till 12, and a case in a table
    // needs to name only what makes it differ. A field can be replaced this way but not removed.
    for (auto it = extra.begin(); it != extra.end(); ++it) body[it.key()] = it.value();
    return api.post("/functions/v1/fiscal-onboard", body);
  }
  HttpAnswer fiscalize(const Member& who, const Json& body) const {
    return TestBackend::get().api(who).post("/functions/v1/fiscalize", body);
  }
  HttpAnswer fiscalize(const Json& body) const { return api_->post("/functions/v1/fiscalize", body); }
  // The ASSERT ends this helper, not the test that called it. If a row is refused, the failure is
  // recorded and the test runs on, usually to fail again at the fiscalize call.
  void file(const Json& row) const { ASSERT_EQ(api_->post("/rest/v1/invoices", row).status, 201); }
  // Looks a coupon up by its row id, the text that fiscalize returns as "coupon_id". The row has a
  // field of that name too, but there it is the running number on the till, such as 1 or 2. Mixing
  // them up finds nothing, and the answer is then an empty Json. Reads go through the member's own
  // client, so they also show that the firm can see its coupon.
  Json coupon(const std::string& id) const {
    const Json rows = api_->get("/rest/v1/fiscal_coupons?id=eq." + id).json();
    return rows.empty() ? Json() : rows.at(0);
  }
  // Files a sale of 59.74 € paid by card and returns the row id of its coupon. Status 200 means
  // only that the coupon was stored: with the office in "offline" or "reject" mode it is still
  // 200, which lets tests use this helper to make waiting and failed coupons. It checks with
  // EXPECT because an ASSERT cannot be used in a function that returns a value; on failure the id
  // is empty.
  std::string saleCoupon(const std::string& invoiceId) {
    file(saleRow(invoiceId, company_, Json::array({line(2, 14, "reduced"), line(1, 25, "standard")})));
    const auto sold = fiscalize(Json{{"invoice_id", invoiceId}, {"type", "sale"}, {"payment_type", "card"}});
    EXPECT_EQ(sold.status, 200) << sold.body;
    return sold.json().value("coupon_id", "");
  }

  // The invoice's coupons of `type` that the office has or will be sent.
  long long liveCoupons(const std::string& invoiceId, const std::string& type) const {
    // Failed coupons are left out because they do not block a new one for the same invoice.
    // Counting past the API makes sure that a second coupon is seen even if the API would hide it.
    return owner()
        .exec("select count(*) from public.fiscal_coupons where company_id = $1 and invoice_id = $2 and type = $3"
              " and status in ('fiscalized', 'offline')",
              {company_, invoiceId, type})
        .number(0, 0);
  }
  // Sends every body at once; how many answers had each status.
  std::map<int, int> race(const std::vector<Json>& bodies) const {
    std::vector<std::future<int>> running;
    // The async policy starts a thread for each body; without it the library may defer the calls
    // and run them one after another in get(), and nothing would race. Each task holds its own
    // copy of the body.
    for (const Json& body : bodies)
      running.push_back(std::async(std::launch::async, [this, body] { return fiscalize(body).status; }));
    std::map<int, int> statuses;
    // get() waits for that answer, so no request is left running when the counts are returned. An
    // unexpected status gets an entry of its own and makes the comparison with the expected map
    // fail.
    for (auto& answer : running) ++statuses[answer.get()];
    return statuses;
  }

  Member staff_, stranger_;
};

}  // namespace

TEST_F(Fiscal, OnlyStaffRegisterATillAndItsKeyStaysSealed) {
  // The company's own member is refused like the stranger: belonging to the company is not enough,
  // registering a till takes the staff role.
  EXPECT_EQ(onboard(member_).status, 403);
  EXPECT_EQ(onboard(stranger_).status, 403);
  const auto registered = onboard(staff_);
  ASSERT_EQ(registered.status, 200) << registered.body;
  // The identifier is put together from branch, company number and till: branch_id 3, nui
  // 811234567 and pos_id 12 give "3-811234567-12".
  EXPECT_EQ(registered.json().at("sef_identifier"), "3-811234567-12");

  const Json devices = api_->get("/rest/v1/fiscal_devices?company_id=eq." + company_).json();
  ASSERT_EQ(devices.size(), 1u);
  EXPECT_EQ(devices[0].at("status"), "active");
  EXPECT_NE(devices[0].at("certificate_pem").get<std::string>().find("BEGIN CERTIFICATE"), std::string::npos);
  // The stranger's request is answered with an empty list, not an error, so it learns nothing
  // about whether the company has tills.
  EXPECT_EQ(TestBackend::get().api(stranger_).get("/rest/v1/fiscal_devices?company_id=eq." + company_).json().size(),
            0u);

  // No client writes tills or coupons, and the key is nowhere a client reaches.
  Json forged = devices[0];
  // The row is a copy of a real till with just a new id, so its fields are well formed and the
  // refusal below is about who writes, not about what is written.
  forged["id"] = "fd-forged";
  EXPECT_GE(api_->post("/rest/v1/fiscal_devices", forged).status, 400);
  EXPECT_GE(api_->patch("/rest/v1/fiscal_devices?id=eq." + devices[0].at("id").get<std::string>(),
                        Json{{"status", "pending"}})
                .status,
            400);
  EXPECT_GE(api_->post("/rest/v1/fiscal_coupons", Json{{"id", "x"}, {"company_id", company_}, {"device_id", "fd"}}).status,
            400);
  // The key table is tried as a table and as a function, with a member's token and then with a
  // staff token: staff who may register a till cannot fetch its key either.
  EXPECT_EQ(api_->get("/rest/v1/device_keys").status, 404);
  EXPECT_GE(TestBackend::get().api(staff_).rpc("device_keys").status, 400);
  // The escape encoding leaves printable bytes as they are, so a key stored as plain PEM text
  // would show its "PRIVATE KEY" heading in the result. The row count is checked first, since a
  // missing row would hold no heading either.
  auto stored = owner().exec("select encode(sealed_key, 'escape') from fiscal.device_keys where device_id = $1",
                             {devices[0].at("id").get<std::string>()});
  ASSERT_EQ(stored.rows(), 1);
  EXPECT_EQ(stored.text(0, 0).find("PRIVATE KEY"), std::string::npos);
  EXPECT_EQ(registered.body.find("PRIVATE KEY"), std::string::npos);
}

TEST_F(Fiscal, ImportedKeysMustMatchTheirCertificate) {
  const fiscal::TillKeyPair pair = fiscal::generateKeyPair();
  // Issues a genuine certificate for the first pair, so that the mismatch with otherKey is what
  // the first case is about, and the same certificate with its own key can succeed in the last
  // one.
  const fiscal::CertificateAuthority authority;
  const std::string certificate =
      authority.issue(fiscal::certificateRequest(pair.privateKeyPem, "1-811234567-1", "Drita", "811234567"), 30);
  const std::string otherKey = fiscal::generateKeyPair().privateKeyPem;
  struct Case {
    Json body;
    int status;
  };
  // Each body is laid over onboard()'s defaults. The refused cases cover a foreign key, a missing
  // key or certificate, text that is no key, a certificate sent along with "generate", and fields
  // of a wrong value, type or length. The valid import comes last, after the refused attempts,
  // which shows that they left nothing behind that blocks it.
  const std::vector<Case> cases{
      {Json{{"mode", "import"}, {"private_key_pem", otherKey}, {"certificate_pem", certificate}}, 400},
      {Json{{"mode", "import"}, {"private_key_pem", pair.privateKeyPem}}, 400},
      {Json{{"mode", "import"}, {"private_key_pem", "not a key"}, {"certificate_pem", certificate}}, 400},
      {Json{{"mode", "generate"}, {"certificate_pem", certificate}}, 400},
      {Json{{"environment", "live"}}, 400},
      {Json{{"branch_id", "3"}}, 400},
      {Json{{"operator_id", std::string(5000, 'x')}}, 400},
      {Json{{"company_id", "no-such-company"}}, 404},
      {Json{{"mode", "import"}, {"private_key_pem", pair.privateKeyPem}, {"certificate_pem", certificate}}, 200},
  };
  // On a server of its own that logs every request, so that the log can be
  // searched for the keys.
  const std::string logFile =
      (std::filesystem::temp_directory_path() / ("vantorel-fiscal-log-" + std::to_string(::getpid()) + ".txt")).string();
  {
    // Debug level makes the log as talkative as this test can get it. The block around the server
    // matters too: the process object is gone before the file is read, so the search does not run
    // on a log still being written.
    ServerProcess server(TestBackend::get().serverEnvironment({{"VANTOREL_LOG_LEVEL", "debug"}}), logFile);
    const ApiClient api(server.port(), TestBackend::kApiKey, staff_.accessToken());
    for (const Case& c : cases) {
      const auto answer = onboard(api, c.body);
      EXPECT_EQ(answer.status, c.status) << c.body.dump() << " " << answer.body;
      EXPECT_EQ(answer.body.find("PRIVATE KEY"), std::string::npos);
    }
    // A till whose key the server generates is registered as well, so that the log is searched
    // after both ways of getting a key.
    EXPECT_EQ(onboard(api, Json::object()).status, 200);
  }
  std::ifstream in(logFile);
  std::stringstream content;
  content << in.rdbuf();
  std::filesystem::remove(logFile);
  const std::string log = content.str();
  // Proves first that the requests were logged at all; in an empty log the searches for keys would
  // pass without meaning anything.
  EXPECT_NE(log.find("/functions/v1/fiscal-onboard"), std::string::npos) << log;
  EXPECT_EQ(log.find("PRIVATE KEY"), std::string::npos) << log;
  // Skips the PEM heading and takes 40 characters from the first line of the key itself. This
  // finds a key that was logged without its heading, which the search for "PRIVATE KEY" would
  // miss.
  const std::string keyLine = pair.privateKeyPem.substr(pair.privateKeyPem.find('\n') + 1, 40);
  EXPECT_EQ(log.find(keyLine), std::string::npos) << log;
}

TEST_F(Fiscal, SalesAreSignedNumberedAndVerified) {
  ASSERT_EQ(onboard(staff_).status, 200);
  const std::string id = saleCoupon("inv-1");
  const Json sold = coupon(id);
  EXPECT_EQ(sold.at("status"), "fiscalized");
  // On a new till both the running number and the number within the day start at 1. The second
  // sale below must get 2 and 2, although a repeated request is refused in between: a refused call
  // uses up no number.
  EXPECT_EQ(sold.at("coupon_id"), 1);
  EXPECT_EQ(sold.at("daily_no"), 1);
  // 28.00 € at 8 % and 25.00 € at 18 %: 2800 + 224 + 2500 + 450 = 5974 cents, of which 224 + 450 =
  // 674 are tax.
  EXPECT_EQ(sold.at("total"), 5974);
  EXPECT_EQ(sold.at("total_tax"), 674);
  // Compared as text, so the order of groups and fields counts as well as the amounts. totalForTax
  // is the net amount, 2800 and 2500, not the amount with tax.
  EXPECT_EQ(sold.at("tax_groups").dump(),
            R"([{"taxRate":"D","totalForTax":2800,"totalTax":224},{"taxRate":"E","totalForTax":2500,"totalTax":450}])");
  // The request said just "card" and gave no amount; the server turned the word into type 2 and
  // took the whole total as paid.
  EXPECT_EQ(sold.at("payments").dump(), R"([{"type":2,"amount":5974}])");
  EXPECT_EQ(sold.at("verification_no").get<std::string>().size(), 16u);
  EXPECT_FALSE(sold.at("transaction_no").is_null());
  const std::string qr = sold.at("qr_code");
  EXPECT_NE(qr.find('|'), std::string::npos);

  // Twice is refused; the stored invoice is what counts, not the request.
  EXPECT_EQ(fiscalize(Json{{"invoice_id", "inv-1"}, {"type", "sale"}, {"payment_type", "cash"}}).status, 409);

  const auto verified = fiscalize(Json{{"action", "verify"}, {"coupon_id", id}});
  ASSERT_EQ(verified.status, 200) << verified.body;
  // This is the office's own copy of the coupon, not the stored row, so equal numbers here show
  // that what was signed and sent is what the office recorded.
  const Json atk = verified.json().at("atk");
  EXPECT_EQ(atk.at("CouponID"), 1);
  EXPECT_EQ(atk.at("Total"), 5974);
  EXPECT_EQ(atk.at("BusinessName"), "Drita SH.P.K.");
  EXPECT_EQ(atk.at("SignatureValid"), true);

  // An item's own tax-office codes stand on its coupon line.
  ASSERT_EQ(api_->post("/rest/v1/items", Json{{"id", "it-" + company_}, {"company_id", company_}, {"name", "Sheqer"},
                                              {"atk_unit", "KG"}, {"atk_category", "US"}})
                .status,
            201);
  // Exempt lines keep the sum free of tax: 10.00 € + 1.00 € is 1100 cents, which is what the two
  // payments of 500 and 600 below must add up to.
  Json coded = line(1, 10, "exempt");
  coded["item_id"] = "it-" + company_;
  file(saleRow("inv-2", company_, Json::array({coded, line(1, 1, "exempt")})));
  const auto split = fiscalize(Json{{"invoice_id", "inv-2"},
                                    {"type", "sale"},
                                    {"payment_type", "cash"},
                                    {"payments", Json::array({Json{{"type", 1}, {"amount", 500}}, Json{{"type", 2}, {"amount", 600}}})}});
  ASSERT_EQ(split.status, 200) << split.body;
  const Json second = coupon(split.json().at("coupon_id"));
  EXPECT_EQ(second.at("coupon_id"), 2);
  EXPECT_EQ(second.at("daily_no"), 2);
  EXPECT_EQ(second.at("payments").size(), 2u);
  EXPECT_EQ(second.at("items")[0].at("unit"), "KG");
  EXPECT_EQ(second.at("items")[0].at("type"), "US");
  // Without codes of its own, a line's unit word gives its unit, as on the
  // client's till.
  EXPECT_EQ(second.at("items")[1].at("unit"), "PK");
  EXPECT_EQ(second.at("items")[1].at("type"), "TT");
  // The words cover capitals with a letter outside ASCII, a phrase of several words and a sign
  // such as "²". An empty or unknown unit falls back to "CP" instead of refusing the sale. Note
  // that "kg" as a word gives "KGN", while the code "KG" set on an item above is passed on as it
  // stands.
  const std::pair<const char*, const char*> words[] = {
      {"kg", "KGN"}, {"COPË", "CP"}, {"Kuti e madhe", "XBX"}, {"m²", "MTS"}, {"ditë pune", "DP"}, {"", "CP"}, {"xyz", "CP"}};
  Json lines = Json::array();
  for (const auto& [word, code] : words) {
    Json worded = line(1, 1, "exempt");
    worded["unit"] = word;
    worded["description"] = word;
    lines.push_back(worded);
  }
  file(saleRow("inv-units", company_, lines));
  const auto units = fiscalize(Json{{"invoice_id", "inv-units"}, {"type", "sale"}, {"payment_type", "cash"}});
  ASSERT_EQ(units.status, 200) << units.body;
  const Json items = coupon(units.json().at("coupon_id")).at("items");
  // An ASSERT, because the loop uses one index for both lists. It also relies on coupon lines
  // keeping the order of the invoice lines.
  ASSERT_EQ(items.size(), std::size(words));
  for (std::size_t i = 0; i < items.size(); ++i) EXPECT_EQ(items[i].at("unit"), words[i].second) << words[i].first;
}

TEST_F(Fiscal, CancelsOnlyOnTheDayAndReturnsReferToTheSale) {
  ASSERT_EQ(onboard(staff_).status, 200);
  const std::string sold = saleCoupon("inv-c");
  // A cancel needs a reason. The call without one must leave the sale as it was, or the proper
  // cancel right after it could not succeed.
  EXPECT_EQ(fiscalize(Json{{"invoice_id", "inv-c"}, {"type", "cancel"}}).status, 400);
  const auto cancelled = fiscalize(Json{{"invoice_id", "inv-c"}, {"type", "cancel"}, {"reason", "Çmim i gabuar"}});
  ASSERT_EQ(cancelled.status, 200) << cancelled.body;
  const Json cancel = coupon(cancelled.json().at("coupon_id"));
  EXPECT_EQ(cancel.at("type"), "cancel");
  // The reference is the sale's running number on the till, not the row id by which the tests look
  // coupons up.
  EXPECT_EQ(cancel.at("reference_no"), coupon(sold).at("coupon_id"));
  EXPECT_EQ(cancel.at("reason"), "Çmim i gabuar");
  EXPECT_EQ(fiscalize(Json{{"invoice_id", "inv-c"}, {"type", "cancel"}, {"reason", "x"}}).status, 409);

  const std::string yesterday = saleCoupon("inv-y");
  // Moves the sale's coupon to the day before in the database, since no request can choose its own
  // time. The cancel is then refused with 409, whereas a return of the same sale, below, is still
  // accepted.
  owner().exec("update public.fiscal_coupons set issued_at = issued_at - interval '1 day' where id = $1", {yesterday});
  const auto late = fiscalize(Json{{"invoice_id", "inv-y"}, {"type", "cancel"}, {"reason", "Kupon prove"}});
  EXPECT_EQ(late.status, 409);
  EXPECT_NE(late.body.find("day it was issued"), std::string::npos);

  // One of the two units sold at 14.00 € comes back: 1400 + 8 % or 112 = 1512 cents. The coupon
  // shows this as a positive total although the invoice line has quantity -1; its type says which
  // way the money goes.
  file(saleRow("ret-y", company_, Json::array({line(-1, 14, "reduced")}), "inv-y"));
  const auto returned =
      fiscalize(Json{{"invoice_id", "ret-y"}, {"type", "return"}, {"reference_invoice_id", "inv-y"}, {"payment_type", "bank"}});
  ASSERT_EQ(returned.status, 200) << returned.body;
  const Json back = coupon(returned.json().at("coupon_id"));
  EXPECT_EQ(back.at("type"), "return");
  EXPECT_EQ(back.at("reference_no"), coupon(yesterday).at("coupon_id"));
  EXPECT_EQ(back.at("total"), 1512);
  EXPECT_EQ(back.at("payments").dump(), R"([{"type":6,"amount":1512}])");
  // Refused on more than one ground: ret-y already has its coupon, its row names inv-y as the sale
  // it returns, and inv-c was cancelled above.
  EXPECT_EQ(fiscalize(Json{{"invoice_id", "ret-y"}, {"type", "return"}, {"reference_invoice_id", "inv-c"}}).status, 409);
}

TEST_F(Fiscal, OfflineCouponsAreSentAgainAndRejectionsFail) {
  ASSERT_EQ(onboard(staff_).status, 200);
  // Whether the office says it is offline or the call to it fails, the outcome for the caller is
  // the same: the coupon is stored as "offline", has no transaction number and can be sent again.
  for (const std::string mode : {"offline", "fail"}) {
    SCOPED_TRACE(mode);
    setOfficeMode(mode);
    const std::string id = saleCoupon("inv-" + mode);
    const Json waiting = coupon(id);
    EXPECT_EQ(waiting.at("status"), "offline");
    EXPECT_TRUE(waiting.at("transaction_no").is_null());
    // The office has never seen this coupon, so there is nothing to verify. After the resend
    // below, the same request answers 200.
    EXPECT_EQ(fiscalize(Json{{"action", "verify"}, {"coupon_id", id}}).status, 404);
    // A retry while the office is still away is no error and does not turn the coupon into a
    // failed one; it goes on waiting and can be tried again.
    EXPECT_EQ(fiscalize(Json{{"action", "retry"}, {"coupon_id", id}}).json().at("status"), "offline");
    setOfficeMode("fiscalize");
    const auto resent = fiscalize(Json{{"action", "retry"}, {"coupon_id", id}});
    ASSERT_EQ(resent.status, 200) << resent.body;
    EXPECT_EQ(coupon(id).at("status"), "fiscalized");
    EXPECT_FALSE(coupon(id).at("transaction_no").is_null());
    EXPECT_EQ(fiscalize(Json{{"action", "verify"}, {"coupon_id", id}}).status, 200);
  }
  // A coupon left waiting goes with the till's next coupon the office takes.
  setOfficeMode("offline");
  const std::string waiting = saleCoupon("inv-w");
  setOfficeMode("fiscalize");
  // Switching the mode sends nothing by itself. Checking this first shows that it is the next sale
  // that takes the waiting coupon along.
  EXPECT_EQ(coupon(waiting).at("status"), "offline");
  EXPECT_EQ(coupon(saleCoupon("inv-next")).at("status"), "fiscalized");
  EXPECT_EQ(coupon(waiting).at("status"), "fiscalized");

  setOfficeMode("reject");
  file(saleRow("inv-r", company_, Json::array({line(1, 1, "zero")})));
  const auto refused = fiscalize(Json{{"invoice_id", "inv-r"}, {"type", "sale"}, {"payment_type", "cash"}});
  // A refusal by the office is an answer, not a failure of the request, so the status stays 200.
  // Callers must look at "ok" and at the coupon's status, which is "failed" rather than "offline".
  EXPECT_EQ(refused.status, 200);
  EXPECT_EQ(refused.json().at("ok"), false);
  EXPECT_EQ(refused.json().at("error"), "The tax office refused the coupon");
  EXPECT_EQ(coupon(refused.json().at("coupon_id")).at("status"), "failed");
}

TEST_F(Fiscal, ParallelCallsForOneInvoiceIssueOneCoupon) {
  ASSERT_EQ(onboard(staff_).status, 200);
  file(saleRow("inv-p", company_, Json::array({line(1, 10, "standard")})));
  // Eight equal requests at once: one may win, and the other seven must get 409, the same answer
  // as a repeat sent later. The maps are compared whole, so a single 500 or a second 200 fails the
  // test.
  const std::map<int, int> sales =
      race(std::vector<Json>(8, Json{{"invoice_id", "inv-p"}, {"type", "sale"}, {"payment_type", "cash"}}));
  EXPECT_EQ(sales, (std::map<int, int>{{200, 1}, {409, 7}}));
  EXPECT_EQ(liveCoupons("inv-p", "sale"), 1);

  // Two returns of the one item sold, each sent four times at once: one goes.
  file(saleRow("ret-p1", company_, Json::array({line(-1, 10, "standard")}), "inv-p"));
  file(saleRow("ret-p2", company_, Json::array({line(-1, 10, "standard")}), "inv-p"));
  std::vector<Json> returns;
  // Odd and even turns alternate between two return invoices. It is not enough to allow one coupon
  // per invoice: the two returns together would give back two units of a sale of one, so the limit
  // has to hold across all returns of that sale.
  for (int i = 0; i < 8; ++i)
    returns.push_back(Json{{"invoice_id", i % 2 ? "ret-p1" : "ret-p2"}, {"type", "return"},
                           {"reference_invoice_id", "inv-p"}});
  EXPECT_EQ(race(returns), (std::map<int, int>{{200, 1}, {409, 7}}));
  EXPECT_EQ(liveCoupons("ret-p1", "return") + liveCoupons("ret-p2", "return"), 1);

  file(saleRow("inv-q", company_, Json::array({line(2, 10, "standard")})));
  ASSERT_EQ(fiscalize(Json{{"invoice_id", "inv-q"}, {"type", "sale"}, {"payment_type", "cash"}}).status, 200);
  EXPECT_EQ(race(std::vector<Json>(8, Json{{"invoice_id", "inv-q"}, {"type", "cancel"}, {"reason", "Gabim"}})),
            (std::map<int, int>{{200, 1}, {409, 7}}));
  EXPECT_EQ(liveCoupons("inv-q", "cancel"), 1);

  // The server still answers, and another firm reads its own rows.
  const auto others = TestBackend::get().api(stranger_).get("/rest/v1/invoices");
  EXPECT_EQ(others.status, 200) << others.body;
  // The database refuses a second live coupon even past the function.
  EXPECT_THROW(owner().exec("insert into public.fiscal_coupons (id, company_id, device_id, invoice_id, type, status)"
                            " select 'fc-twin', company_id, device_id, invoice_id, type, 'offline'"
                            "   from public.fiscal_coupons where invoice_id = 'inv-q' and type = 'cancel'"),
               db::DbError);
}

TEST_F(Fiscal, ASupersededCouponIsNeverSentAgain) {
  ASSERT_EQ(onboard(staff_).status, 200);
  // A failed coupon is no longer live, so the invoice may be fiscalised again. This sets up the
  // situation the test is about: one invoice with a refused coupon and a newer, accepted one.
  setOfficeMode("reject");
  const std::string refused = saleCoupon("inv-s");
  EXPECT_EQ(coupon(refused).at("status"), "failed");
  setOfficeMode("fiscalize");
  const auto again = fiscalize(Json{{"invoice_id", "inv-s"}, {"type", "sale"}, {"payment_type", "card"}});
  ASSERT_EQ(again.status, 200) << again.body;
  EXPECT_EQ(coupon(again.json().at("coupon_id")).at("status"), "fiscalized");

  const auto retried = fiscalize(Json{{"action", "retry"}, {"coupon_id", refused}});
  // Sending the old coupon now would report the same sale to the office twice. The retry is
  // refused with 409, and the old coupon stays "failed" as a record.
  EXPECT_EQ(retried.status, 409) << retried.body;
  EXPECT_EQ(coupon(refused).at("status"), "failed");
  EXPECT_EQ(liveCoupons("inv-s", "sale"), 1);
  // Counts what the office itself holds, joined by verification number over all coupons of the
  // invoice. If the retry had gone out, there would be two records here even if the coupon rows
  // looked right.
  EXPECT_EQ(owner().exec("select count(*) from fiscal.office_records r join public.fiscal_coupons c"
                         " on c.verification_no = r.verification_no where c.invoice_id = 'inv-s'")
                .number(0, 0),
            1);

  // A refused coupon that nothing replaced is still sent again.
  setOfficeMode("reject");
  const std::string alone = saleCoupon("inv-alone");
  setOfficeMode("fiscalize");
  const auto sent = fiscalize(Json{{"action", "retry"}, {"coupon_id", alone}});
  ASSERT_EQ(sent.status, 200) << sent.body;
  EXPECT_EQ(coupon(alone).at("status"), "fiscalized");
}

TEST_F(Fiscal, CouponsTheInvoicesDoNotBearAreRefused) {
  ASSERT_EQ(onboard(staff_).status, 200);
  // A sale of one item at 10.00 € + 18 % (11.80 €), fiscalised, and one of
  // two items cancelled the same day.
  file(saleRow("inv-one", company_, Json::array({line(1, 10, "standard")})));
  ASSERT_EQ(fiscalize(Json{{"invoice_id", "inv-one"}, {"type", "sale"}, {"payment_type", "cash"}}).status, 200);
  file(saleRow("inv-gone", company_, Json::array({line(2, 10, "standard")})));
  ASSERT_EQ(fiscalize(Json{{"invoice_id", "inv-gone"}, {"type", "sale"}, {"payment_type", "cash"}}).status, 200);
  ASSERT_EQ(fiscalize(Json{{"invoice_id", "inv-gone"}, {"type", "cancel"}, {"reason", "Gabim"}}).status, 200);

  const auto returnOf = [](const char* id, const char* sale) {
    return Json{{"invoice_id", id}, {"type", "return"}, {"reference_invoice_id", sale}};
  };
  // Quantity and price match what was sold; only the item differs, so this case fails on the item
  // and on nothing else.
  Json withItem = line(-1, 10, "standard");
  withItem["item_id"] = "it-never-sold";
  // A discount of 150 % would turn 10.00 € into -5.00 €, a sale that pays the customer, although
  // quantity and price are both above zero.
  Json freeGift = line(1, 10, "standard");
  freeGift["discount_percent"] = 150;
  struct Case {
    const char* what;
    Json row;
    Json body;
    int status;
  };
  // The order matters for inv-one. The impossible returns come first, while its one unit can still
  // be given back, so each is refused on its own ground. "ret-1" then returns that unit, and
  // "ret-2", the same request for another invoice, must fail because nothing is left. For the
  // payments, 2360 - 1180 does add up to the 1180 due, yet is refused with 400 for the negative
  // part.
  const std::vector<Case> cases{
      {"a return of 100 of a sale of 1", saleRow("ret-100", company_, Json::array({line(-100, 10, "standard")}), "inv-one"),
       returnOf("ret-100", "inv-one"), 409},
      {"a return at a higher price", saleRow("ret-dear", company_, Json::array({line(-1, 1000, "standard")}), "inv-one"),
       returnOf("ret-dear", "inv-one"), 409},
      {"a return of an item never sold", saleRow("ret-other", company_, Json::array({withItem}), "inv-one"),
       returnOf("ret-other", "inv-one"), 409},
      {"a return whose lines sell", saleRow("ret-plus", company_, Json::array({line(1, 10, "standard")}), "inv-one"),
       returnOf("ret-plus", "inv-one"), 409},
      {"a return of a cancelled sale", saleRow("ret-gone", company_, Json::array({line(-1, 10, "standard")}), "inv-gone"),
       returnOf("ret-gone", "inv-gone"), 409},
      {"the whole sale given back", saleRow("ret-1", company_, Json::array({line(-1, 10, "standard")}), "inv-one"),
       returnOf("ret-1", "inv-one"), 200},
      {"the same sale given back again", saleRow("ret-2", company_, Json::array({line(-1, 10, "standard")}), "inv-one"),
       returnOf("ret-2", "inv-one"), 409},
      {"0.01 € paid on 11.80 €", saleRow("inv-cent", company_, Json::array({line(1, 10, "standard")})),
       Json{{"invoice_id", "inv-cent"}, {"type", "sale"}, {"payments", Json::array({Json{{"type", 1}, {"amount", 1}}})}},
       409},
      {"a payment below zero", saleRow("inv-neg-pay", company_, Json::array({line(1, 10, "standard")})),
       Json{{"invoice_id", "inv-neg-pay"},
            {"type", "sale"},
            {"payments", Json::array({Json{{"type", 1}, {"amount", 2360}}, Json{{"type", 2}, {"amount", -1180}}})}},
       400},
      {"a sale of -59.00 €", saleRow("inv-minus", company_, Json::array({line(-5, 10, "standard")})),
       Json{{"invoice_id", "inv-minus"}, {"type", "sale"}, {"payment_type", "cash"}}, 409},
      {"a sale at a price below zero", saleRow("inv-minus-price", company_, Json::array({line(1, -10, "standard")})),
       Json{{"invoice_id", "inv-minus-price"}, {"type", "sale"}, {"payment_type", "cash"}}, 409},
      {"a discount above 100 %", saleRow("inv-gift", company_, Json::array({freeGift})),
       Json{{"invoice_id", "inv-gift"}, {"type", "sale"}, {"payment_type", "cash"}}, 409},
      {"a sale without lines", saleRow("inv-empty", company_, Json::array()),
       Json{{"invoice_id", "inv-empty"}, {"type", "sale"}, {"payment_type", "cash"}}, 409},
      {"a return sold as a sale", saleRow("ret-as-sale", company_, Json::array({line(-1, 10, "standard")}), "inv-one"),
       Json{{"invoice_id", "ret-as-sale"}, {"type", "sale"}, {"payment_type", "cash"}}, 409},
      {"11.80 € paid in two parts", saleRow("inv-split", company_, Json::array({line(1, 10, "standard")})),
       Json{{"invoice_id", "inv-split"},
            {"type", "sale"},
            {"payments", Json::array({Json{{"type", 1}, {"amount", 180}}, Json{{"type", 2}, {"amount", 1000}}})}},
       200},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    file(c.row);
    const std::string id = c.row.at("id");
    const auto answer = fiscalize(c.body);
    EXPECT_EQ(answer.status, c.status) << answer.body;
    // Counts coupons of any status, unlike liveCoupons(): a refused request must not leave even a
    // failed coupon behind.
    const long long stored =
        owner().exec("select count(*) from public.fiscal_coupons where invoice_id = $1", {id}).number(0, 0);
    EXPECT_EQ(stored, c.status == 200 ? 1 : 0);
  }
}

// A sale of 1e12 × 1e12 once wrapped round into a total below zero. Amounts
// past what cents hold are refused as such, before they are summed or
// rounded; the largest that fits is sold to the cent.
TEST_F(Fiscal, AmountsBeyondWhatCentsHoldAreRefusedAsSuch) {
  ASSERT_EQ(onboard(staff_).status, 200);
  struct Case {
    const char* what;
    Json lines;
    const char* refusal;
  };
  // The limit lies near 9.007e15 cents, where doubles stop holding every whole number. 100 × 8e11
  // € is 8e15 cents and fits, but with 18 % tax it is 9.44e15 and does not. Two lines of 5e15
  // cents fit one by one and fail as a total of 1e16. 90 × 1e12 € is 9e15 cents, just below the
  // limit, and is sold.
  const std::vector<Case> cases{
      {"1e12 × 1e12", Json::array({line(1e12, 1e12, "standard")}), "a line's amount"},
      {"an amount just past with its tax", Json::array({line(100, 8e11, "standard")}), "a line's amount"},
      {"two lines that fit alone", Json::array({line(50, 1e12, "exempt"), line(50, 1e12, "exempt")}),
       "the coupon's total"},
      {"the largest sale", Json::array({line(90, 1e12, "exempt")}), nullptr},
  };
  for (std::size_t i = 0; i < cases.size(); ++i) {
    const Case& c = cases[i];
    SCOPED_TRACE(c.what);
    const std::string id = "inv-big-" + std::to_string(i);
    file(saleRow(id, company_, c.lines));
    const auto answer = fiscalize(Json{{"invoice_id", id}, {"type", "sale"}, {"payment_type", "cash"}});
    // A null refusal marks the case that must succeed. Its total is compared as a whole number,
    // 9000000000000000, so an error of one cent would show.
    if (c.refusal == nullptr) {
      ASSERT_EQ(answer.status, 200) << answer.body;
      EXPECT_EQ(coupon(answer.json().at("coupon_id")).at("total"), 9000000000000000LL);
      continue;
    }
    EXPECT_EQ(answer.status, 409) << answer.body;
    const std::string error = answer.json().value("error", "");
    EXPECT_NE(error.find(std::string(c.refusal) + " is more than cents can hold"), std::string::npos) << error;
    EXPECT_EQ(liveCoupons(id, "sale"), 0);
  }
  // The till goes on selling, and another firm is answered.
  EXPECT_EQ(coupon(saleCoupon("inv-after-big")).at("status"), "fiscalized");
  EXPECT_EQ(TestBackend::get().api(stranger_).get("/rest/v1/companies?select=id").json().size(), 1u);
}

TEST_F(Fiscal, GarbageFromTheOfficeIsNeverStoredAsItCame) {
  ASSERT_EQ(onboard(staff_).status, 200);
  // Sets the office to give one prepared answer. The error is pasted in as an SQL expression
  // because the cases need repeat() or raw bytes that are not valid text; a parameter would arrive
  // as the words of the expression. An absent transaction number is passed as null.
  const auto script = [](int outcome, const std::optional<std::string>& transaction, const std::string& errorSql,
                         bool throws) {
    owner().exec("update fiscal.office_mode set mode = 'scripted', answer_outcome = $1::integer,"
                 " answer_transaction = $2, answer_error = " + errorSql + ", answer_throws = $3::boolean",
                 {std::to_string(outcome), transaction, throws ? "true" : "false"});
  };
  struct Case {
    const char* what;
    int outcome;
    std::optional<std::string> transaction;
    std::string errorSql;
    bool throws;
    const char* stored;
  };
  // Just a clear refusal, outcome 2, makes a coupon "failed", however odd its reason. Whatever
  // leaves doubt about the outcome, such as a success without a usable transaction number, an
  // unknown code or an unexpected exception, is stored as "offline" so that the coupon can be sent
  // again.
  const std::vector<Case> cases{
      {"fiscalised without a transaction number", 0, std::nullopt, "''::bytea", false, "offline"},
      {"fiscalised with an unreadable transaction number", 0, std::string(5000, '7') + "\n", "''::bytea", false,
       "offline"},
      {"refused with a 2 MB reason", 2, std::nullopt, "convert_to(repeat('Gabim ', 350000), 'UTF8')", false, "failed"},
      {"refused in invalid UTF-8", 2, std::nullopt, "'\\xfffe00c328'::bytea", false, "failed"},
      {"an outcome nobody knows", 7, std::string("1001"), "''::bytea", false, "offline"},
      {"offline with control characters", 1, std::nullopt, "'\\x1b5b324a'::bytea", false, "offline"},
      {"a failure that is not a transport error", 0, std::string("1002"), "''::bytea", true, "offline"},
  };
  std::vector<std::string> waiting;
  int n = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    script(c.outcome, c.transaction, c.errorSql, c.throws);
    const std::string invoiceId = "inv-g" + std::to_string(++n);
    file(saleRow(invoiceId, company_, Json::array({line(1, 10, "standard")})));
    const auto answer = fiscalize(Json{{"invoice_id", invoiceId}, {"type", "sale"}, {"payment_type", "cash"}});
    ASSERT_EQ(answer.status, 200) << answer.body.substr(0, 300);
    // The reason in one case is 6 × 350000 = 2100000 bytes long; neither the answer nor the stored
    // error may carry it along.
    EXPECT_LT(answer.body.size(), 1000u);
    const Json stored = coupon(answer.json().at("coupon_id"));
    EXPECT_EQ(stored.at("status"), c.stored);
    EXPECT_EQ(answer.json().at("status"), c.stored);
    EXPECT_TRUE(stored.at("transaction_no").is_null());
    const std::string error = stored.at("error");
    EXPECT_LE(error.size(), 503u);
    EXPECT_FALSE(error.empty());
    // The stored text must already be valid UTF-8: cleaning it once more changes nothing.
    EXPECT_EQ(validUtf8(error), error);
    // Bytes below 0x20 are control characters, among them the escape that starts the "offline"
    // case. The cast is needed because a plain char may be signed, and bytes of letters outside
    // ASCII would then count as negative and fail the check.
    for (const char ch : error) EXPECT_GE(static_cast<unsigned char>(ch), 0x20);
    if (c.stored == std::string("offline")) waiting.push_back(answer.json().at("coupon_id"));
  }

  // With the office's own tables gone, a sale is stored and waits; nothing of
  // the database's words reaches the caller.
  const auto officeTables = [](const char* from, const char* to) {
    for (const std::string table : {"office_mode", "office_records"})
      owner().exec("alter table fiscal." + table + from + " rename to " + table + to);
  };
  officeTables("", "_away");
  file(saleRow("inv-no-office", company_, Json::array({line(1, 10, "standard")})));
  const auto lost = fiscalize(Json{{"invoice_id", "inv-no-office"}, {"type", "sale"}, {"payment_type", "cash"}});
  const auto verify = fiscalize(Json{{"action", "verify"}, {"coupon_id", waiting.front()}});
  // The tables get their names back before anything is checked. An ASSERT leaves the test at once,
  // and doing it the other way round would leave the shared database without its office for the
  // tests that follow.
  officeTables("_away", "");
  ASSERT_EQ(lost.status, 200) << lost.body;
  EXPECT_EQ(lost.json().at("status"), "offline");
  waiting.push_back(lost.json().at("coupon_id"));
  // A sale can be stored and sent later, so it answers 200. A verification has nothing to put off
  // and says that the service is not available.
  EXPECT_EQ(verify.status, 503) << verify.body;
  for (const auto* body : {&lost.body, &verify.body}) {
    // The database reports a missing table with the word "relation" and the table's name, so
    // either of these in a body would mean that its message was passed on.
    EXPECT_EQ(body->find("relation"), std::string::npos) << *body;
    EXPECT_EQ(body->find("office_"), std::string::npos) << *body;
  }

  // Once the office answers properly, every coupon that waited is fiscalised.
  setOfficeMode("fiscalize");
  // Six coupons have gathered here, five from the table and the sale made without the office. A
  // bad answer stored earlier must not keep any of them from being completed now.
  for (const std::string& id : waiting) {
    SCOPED_TRACE(id);
    EXPECT_EQ(fiscalize(Json{{"action", "retry"}, {"coupon_id", id}}).json().value("status", ""), "fiscalized");
    EXPECT_FALSE(coupon(id).at("transaction_no").is_null());
  }
  EXPECT_EQ(TestBackend::get().api(stranger_).get("/rest/v1/invoices").status, 200);
}

TEST_F(Fiscal, AnotherFirmReachesNoneOfIt) {
  ASSERT_EQ(onboard(staff_).status, 200);
  const std::string id = saleCoupon("inv-a");
  file(saleRow("inv-b", company_, Json::array({line(1, 10, "standard")})));
  file(saleRow("ret-a", company_, Json::array({line(-1, 14, "reduced")}), "inv-a"));
  // Each body would be valid or at least understood if the company's own member sent it, and names
  // rows that exist. The stranger gets 404 as for unknown ids, so the answer does not reveal that
  // they exist; without a session it is 401.
  const std::vector<Json> bodies{
      Json{{"invoice_id", "inv-b"}, {"type", "sale"}, {"payment_type", "cash"}},
      Json{{"invoice_id", "inv-a"}, {"type", "cancel"}, {"reason", "x"}},
      Json{{"invoice_id", "ret-a"}, {"type", "return"}, {"reference_invoice_id", "inv-a"}},
      Json{{"action", "retry"}, {"coupon_id", id}},
      Json{{"action", "verify"}, {"coupon_id", id}},
  };
  for (const Json& body : bodies) {
    EXPECT_EQ(fiscalize(stranger_, body).status, 404) << body.dump();
    EXPECT_EQ(TestBackend::get().api().post("/functions/v1/fiscalize", body).status, 401) << body.dump();
  }
  EXPECT_EQ(TestBackend::get().api(stranger_).get("/rest/v1/fiscal_coupons?id=eq." + id).json().size(), 0u);
  const ApiClient forged(TestBackend::get().port(), TestBackend::kApiKey, member_.accessToken() + "x");
  EXPECT_EQ(forged.post("/functions/v1/fiscalize", bodies[0]).status, 401);
  // These come from the rightful member, so they fail on their form alone: an unknown type or
  // action, a body that is no object, an id of 300 characters, and a payment that is a bare
  // number.
  for (const Json& body : {Json{{"type", "gift"}, {"invoice_id", "inv-b"}}, Json{{"action", "burn"}}, Json::array(),
                           Json{{"invoice_id", std::string(300, 'x')}, {"type", "sale"}},
                           Json{{"invoice_id", "inv-b"}, {"type", "sale"}, {"payments", Json::array({1})}}}) {
    EXPECT_EQ(fiscalize(body).status, 400) << body.dump();
  }
  // Written as text by hand, since it has to be valid JSON of slightly more than 2 MiB. It is
  // refused for its size with 413, not for its long id with 400.
  const std::string huge = "{\"invoice_id\":\"" + std::string(2 * 1024 * 1024, 'x') + "\"}";
  EXPECT_EQ(httpRequest(TestBackend::get().port(), boost::beast::http::verb::post, "/functions/v1/fiscalize",
                        api_->headers(), huge)
                .status,
            413);
}

TEST_F(Fiscal, DeletingTheCompanyTakesItsTillsCouponsAndKeys) {
  ASSERT_EQ(onboard(staff_).status, 200);
  saleCoupon("inv-d");
  const auto deleted = api_->rpc("delete_company", Json{{"p_id", company_}});
  ASSERT_EQ(deleted.status, 200) << deleted.body;
  auto db = owner();
  EXPECT_EQ(db.exec("select count(*) from public.fiscal_coupons where company_id = $1", {company_}).number(0, 0), 0);
  // This join finds keys only through tills that still exist, so it is also zero when the tills
  // are gone and their keys were left behind. The query after it closes that gap by looking for
  // the company's id inside the device id, and it relies on those ids having the form "fd-<company
  // id>-...".
  EXPECT_EQ(db.exec("select count(*) from fiscal.device_keys k join public.fiscal_devices d on d.id = k.device_id"
                    " where d.company_id = $1",
                    {company_})
                .number(0, 0),
            0);
  EXPECT_EQ(db.exec("select count(*) from fiscal.device_keys where device_id like 'fd-' || $1 || '-%'", {company_})
                .number(0, 0),
            0);
}

TEST_F(Fiscal, RequestsArePendingOwnAndReviewedByStaff) {
  const auto filed = api_->post("/rest/v1/fiscal_requests",
                                Json{{"id", "rq-" + company_}, {"company_id", company_}, {"kind", "unit"},
                                     {"status", "approved"}, {"details", Json{{"requested_by_email", member_.email}}},
                                     {"note", "Ju lutem"}});
  ASSERT_EQ(filed.status, 201) << filed.body;
  const std::string id = "rq-" + company_;
  // The row was filed with status "approved", and filing it succeeded, but the status given by the
  // client is not taken over: a request starts as "pending".
  EXPECT_EQ(api_->get("/rest/v1/fiscal_requests?id=eq." + id).json().at(0).at("status"), "pending");
  EXPECT_GE(TestBackend::get().api(stranger_).post("/rest/v1/fiscal_requests",
                                                   Json{{"id", "rq-x"}, {"company_id", company_}, {"kind", "pos"}})
                .status,
            400);
  EXPECT_GE(api_->patch("/rest/v1/fiscal_requests?id=eq." + id, Json{{"status", "approved"}}).status, 400);

  // Notices: the filer's own request only, one mail per staff member once.
  const auto notify = [&](const Member& who, const Json& body) {
    return TestBackend::get().api(who).post("/functions/v1/notify-application", body);
  };
  EXPECT_EQ(notify(stranger_, Json{{"id", id}, {"event", "submitted"}, {"table", "fiscal_requests"}}).status, 404);
  EXPECT_EQ(notify(member_, Json{{"id", id}, {"event", "submitted"}, {"table", "invoices"}}).status, 400);
  EXPECT_EQ(notify(member_, Json{{"id", std::string(500, 'x')}, {"event", "submitted"}, {"table", "fiscal_requests"}}).status,
            400);
  EXPECT_EQ(TestBackend::get().api().post("/functions/v1/notify-application",
                                          Json{{"id", id}, {"event", "submitted"}, {"table", "fiscal_requests"}})
                .status,
            401);
  const auto sent = notify(member_, Json{{"id", id}, {"event", "submitted"}, {"table", "fiscal_requests"}});
  ASSERT_EQ(sent.status, 200) << sent.body;
  ASSERT_TRUE(sent.json().is_object()) << sent.body;
  // At least one rather than exactly one, because the backend is shared and may hold staff
  // accounts made by other tests. The same notice sent again queues none.
  EXPECT_GE(sent.json().at("queued"), 1);
  EXPECT_EQ(notify(member_, Json{{"id", id}, {"event", "submitted"}, {"table", "fiscal_requests"}}).json().at("queued"), 0);
  EXPECT_EQ(notify(member_, Json{{"id", id}, {"event", "reviewed"}, {"table", "fiscal_requests"}}).status, 403);

  EXPECT_GE(api_->rpc("fiscal_requests_list").status, 400);
  EXPECT_GE(api_->rpc("fiscal_request_review", Json{{"p_id", id}, {"p_approve", true}, {"p_note", ""},
                                                    {"p_fiscalization_code", "FK-9"}})
                .status,
            400);
  const ApiClient staff = TestBackend::get().api(staff_);
  const auto listing = staff.rpc("fiscal_requests_list");
  ASSERT_EQ(listing.status, 200) << listing.body;
  const Json listed = listing.json();
  bool found = false;
  // The listing covers all companies, so the request is searched for by id, and "found" makes sure
  // that the checks inside the loop ran at all.
  for (const Json& row : listed) {
    if (row.at("id") != id) continue;
    found = true;
    EXPECT_EQ(row.at("company_name"), "Drita SH.P.K.");
    EXPECT_EQ(row.at("nui"), "811234567");
    EXPECT_EQ(row.at("requested_by_email"), member_.email);
    EXPECT_EQ(row.at("has_device"), false);
  }
  EXPECT_TRUE(found);
  ASSERT_EQ(staff.rpc("fiscal_request_review", Json{{"p_id", id}, {"p_approve", true}, {"p_note", "Në rregull"},
                                                    {"p_fiscalization_code", "FK-9"}})
                .status,
            200);
  EXPECT_EQ(owner().exec("select fiscalization_code from public.companies where id = $1", {company_}).text(0, 0), "FK-9");
  EXPECT_EQ(notify(staff_, Json{{"id", id}, {"event", "reviewed"}, {"table", "fiscal_requests"}}).json().at("queued"), 1);
  // A reviewed request is no longer withdrawn.
  api_->del("/rest/v1/fiscal_requests?id=eq." + id);
  // The answer to the deletion is not looked at; what counts is that the reviewed request is still
  // there.
  EXPECT_EQ(api_->get("/rest/v1/fiscal_requests?id=eq." + id).json().size(), 1u);
}

TEST_F(Fiscal, ReviewsRefuseEveryoneButSignedInStaff) {
  const std::string id = "rq-hostile-" + company_;
  ASSERT_EQ(api_->post("/rest/v1/fiscal_requests",
                       Json{{"id", id}, {"company_id", company_}, {"kind", "unit"}, {"details", Json::object()}})
                .status,
            201);
  const Json approval{{"p_id", id}, {"p_approve", true}, {"p_note", ""}, {"p_fiscalization_code", "FK-EVIL"}};
  auto& backend = TestBackend::get();
  // The first two callers hold a valid staff token and lack only the right API key, so the key is
  // required on top of the token. The last two have a right key and a valid session but are not
  // staff.
  const struct {
    const char* who;
    ApiClient api;
  } callers[] = {
      {"no key", ApiClient(backend.port(), "", staff_.accessToken())},
      {"a wrong key", ApiClient(backend.port(), "not-the-key", staff_.accessToken())},
      {"no token", backend.api()},
      {"a forged token", backend.api(staff_.accessToken() + "x")},
      {"another firm", backend.api(stranger_)},
      {"the company's own member", backend.api(member_)},
  };
  for (const auto& caller : callers) {
    EXPECT_GE(caller.api.rpc("fiscal_request_review", approval).status, 400) << caller.who;
    const auto listing = caller.api.rpc("fiscal_requests_list");
    // Either an error or an empty list is accepted for the listing, as both give nothing away; for
    // the review itself only an error will do.
    EXPECT_TRUE(listing.status >= 400 || listing.json() == Json::array()) << caller.who << ": " << listing.body;
  }
  const ApiClient staff = backend.api(staff_);
  // Malformed reviews by staff change nothing either.
  EXPECT_GE(staff.rpc("fiscal_request_review", with(approval, "p_note", std::string(5000, 'x'))).status, 400);
  EXPECT_GE(staff.rpc("fiscal_request_review", with(approval, "p_fiscalization_code", std::string(300, '9'))).status,
            400);
  EXPECT_GE(staff.rpc("fiscal_request_review", with(approval, "p_id", "no-such-request")).status, 400);
  EXPECT_GE(staff.rpc("fiscal_request_review", with(approval, "p_approve", "yes please")).status, 400);
  // Checked after all refused callers and malformed reviews together: the request is still open
  // and the company has no fiscalization number. The rejection below depends on this, since a
  // request can be decided once.
  EXPECT_EQ(api_->get("/rest/v1/fiscal_requests?id=eq." + id).json().at(0).at("status"), "pending");
  EXPECT_EQ(owner().exec("select fiscalization_code from public.companies where id = $1", {company_}).text(0, 0), "");

  // A rejection gives the company no number, and a decided request stays decided.
  ASSERT_EQ(staff.rpc("fiscal_request_review", with(with(approval, "p_approve", false), "p_note", "Mungon NUI")).status,
            200);
  // The approval that staff could have given a moment ago is now refused, so a rejected request
  // cannot be turned into an approval, and "FK-EVIL" never reaches the company.
  EXPECT_GE(staff.rpc("fiscal_request_review", approval).status, 400);
  const Json row = api_->get("/rest/v1/fiscal_requests?id=eq." + id).json().at(0);
  EXPECT_EQ(row.at("status"), "rejected");
  EXPECT_EQ(row.at("review_note"), "Mungon NUI");
  EXPECT_EQ(owner().exec("select fiscalization_code from public.companies where id = $1", {company_}).text(0, 0), "");
}

}  // namespace vts::test
