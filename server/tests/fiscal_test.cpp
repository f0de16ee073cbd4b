#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "db/connection.h"
#include "fiscal/till_keys.h"
#include "support/test_backend.h"

namespace vts::test {

namespace {

db::Connection owner() { return db::Connection(TestBackend::get().conninfo()); }

void setOfficeMode(const std::string& mode) { owner().exec("update fiscal.office_mode set mode = $1", {mode}); }

Json saleRow(const std::string& id, const std::string& companyId, const Json& lines,
             const std::string& returnOf = {}) {
  Json row{{"id", id},          {"company_id", companyId}, {"kind", "sale"},  {"number", "2026-" + id},
           {"date", "2026-05-04"}, {"status", "issued"},    {"lines", lines}};
  if (!returnOf.empty()) row["return_of"] = returnOf;
  return row;
}

Json line(double quantity, double price, const char* vatRate) {
  return Json{{"id", "l"},           {"item_id", nullptr},      {"description", "Miell 25 kg"},
              {"quantity", quantity}, {"unit", "thes"},          {"unit_price", price},
              {"discount_percent", 0}, {"vat_rate", vatRate}};
}

// A company of firm A with an active till registered by staff, and a member
// of another firm B.
class Fiscal : public OneCompanyTest {
 protected:
  void SetUp() override {
    OneCompanyTest::SetUp();
    auto& backend = TestBackend::get();
    staff_ = backend.newMember(0);
    backend.admin({"make-staff", staff_.email});
    stranger_ = backend.newMember(1);
    owner().exec("update public.companies set nui = '811234567', name = 'Drita SH.P.K.' where id = $1", {company_});
    setOfficeMode("fiscalize");
  }
  void TearDown() override { setOfficeMode("fiscalize"); }

  HttpAnswer onboard(const Member& who, Json extra = Json::object()) const {
    return onboard(TestBackend::get().api(who), std::move(extra));
  }
  HttpAnswer onboard(const ApiClient& api, Json extra) const {
    Json body{{"company_id", company_},   {"environment", "test"}, {"branch_id", 3},  {"pos_id", 12},
              {"operator_id", "op1"},     {"location", "Prishtinë"}, {"fiscalization_no", "FK-1"}, {"mode", "generate"}};
    for (auto it = extra.begin(); it != extra.end(); ++it) body[it.key()] = it.value();
    return api.post("/functions/v1/fiscal-onboard", body);
  }
  HttpAnswer fiscalize(const Member& who, const Json& body) const {
    return TestBackend::get().api(who).post("/functions/v1/fiscalize", body);
  }
  HttpAnswer fiscalize(const Json& body) const { return api_->post("/functions/v1/fiscalize", body); }
  void file(const Json& row) const { ASSERT_EQ(api_->post("/rest/v1/invoices", row).status, 201); }
  Json coupon(const std::string& id) const {
    const Json rows = api_->get("/rest/v1/fiscal_coupons?id=eq." + id).json();
    return rows.empty() ? Json() : rows.at(0);
  }
  std::string saleCoupon(const std::string& invoiceId) {
    file(saleRow(invoiceId, company_, Json::array({line(2, 14, "reduced"), line(1, 25, "standard")})));
    const auto sold = fiscalize(Json{{"invoice_id", invoiceId}, {"type", "sale"}, {"payment_type", "card"}});
    EXPECT_EQ(sold.status, 200) << sold.body;
    return sold.json().value("coupon_id", "");
  }

  Member staff_, stranger_;
};

}  // namespace

TEST_F(Fiscal, OnlyStaffRegisterATillAndItsKeyStaysSealed) {
  EXPECT_EQ(onboard(member_).status, 403);
  EXPECT_EQ(onboard(stranger_).status, 403);
  const auto registered = onboard(staff_);
  ASSERT_EQ(registered.status, 200) << registered.body;
  EXPECT_EQ(registered.json().at("sef_identifier"), "3-811234567-12");

  const Json devices = api_->get("/rest/v1/fiscal_devices?company_id=eq." + company_).json();
  ASSERT_EQ(devices.size(), 1u);
  EXPECT_EQ(devices[0].at("status"), "active");
  EXPECT_NE(devices[0].at("certificate_pem").get<std::string>().find("BEGIN CERTIFICATE"), std::string::npos);
  EXPECT_EQ(TestBackend::get().api(stranger_).get("/rest/v1/fiscal_devices?company_id=eq." + company_).json().size(),
            0u);

  // No client writes tills or coupons, and the key is nowhere a client reaches.
  Json forged = devices[0];
  forged["id"] = "fd-forged";
  EXPECT_GE(api_->post("/rest/v1/fiscal_devices", forged).status, 400);
  EXPECT_GE(api_->patch("/rest/v1/fiscal_devices?id=eq." + devices[0].at("id").get<std::string>(),
                        Json{{"status", "pending"}})
                .status,
            400);
  EXPECT_GE(api_->post("/rest/v1/fiscal_coupons", Json{{"id", "x"}, {"company_id", company_}, {"device_id", "fd"}}).status,
            400);
  EXPECT_EQ(api_->get("/rest/v1/device_keys").status, 404);
  EXPECT_GE(TestBackend::get().api(staff_).rpc("device_keys").status, 400);
  auto stored = owner().exec("select encode(sealed_key, 'escape') from fiscal.device_keys where device_id = $1",
                             {devices[0].at("id").get<std::string>()});
  ASSERT_EQ(stored.rows(), 1);
  EXPECT_EQ(stored.text(0, 0).find("PRIVATE KEY"), std::string::npos);
  EXPECT_EQ(registered.body.find("PRIVATE KEY"), std::string::npos);
}

TEST_F(Fiscal, ImportedKeysMustMatchTheirCertificate) {
  const fiscal::TillKeyPair pair = fiscal::generateKeyPair();
  const fiscal::CertificateAuthority authority;
  const std::string certificate =
      authority.issue(fiscal::certificateRequest(pair.privateKeyPem, "1-811234567-1", "Drita", "811234567"), 30);
  const std::string otherKey = fiscal::generateKeyPair().privateKeyPem;
  struct Case {
    Json body;
    int status;
  };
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
    ServerProcess server(TestBackend::get().serverEnvironment({{"VANTOREL_LOG_LEVEL", "debug"}}), logFile);
    const ApiClient api(server.port(), TestBackend::kApiKey, staff_.accessToken());
    for (const Case& c : cases) {
      const auto answer = onboard(api, c.body);
      EXPECT_EQ(answer.status, c.status) << c.body.dump() << " " << answer.body;
      EXPECT_EQ(answer.body.find("PRIVATE KEY"), std::string::npos);
    }
    EXPECT_EQ(onboard(api, Json::object()).status, 200);
  }
  std::ifstream in(logFile);
  std::stringstream content;
  content << in.rdbuf();
  std::filesystem::remove(logFile);
  const std::string log = content.str();
  EXPECT_NE(log.find("/functions/v1/fiscal-onboard"), std::string::npos) << log;
  EXPECT_EQ(log.find("PRIVATE KEY"), std::string::npos) << log;
  const std::string keyLine = pair.privateKeyPem.substr(pair.privateKeyPem.find('\n') + 1, 40);
  EXPECT_EQ(log.find(keyLine), std::string::npos) << log;
}

TEST_F(Fiscal, SalesAreSignedNumberedAndVerified) {
  ASSERT_EQ(onboard(staff_).status, 200);
  const std::string id = saleCoupon("inv-1");
  const Json sold = coupon(id);
  EXPECT_EQ(sold.at("status"), "fiscalized");
  EXPECT_EQ(sold.at("coupon_id"), 1);
  EXPECT_EQ(sold.at("daily_no"), 1);
  EXPECT_EQ(sold.at("total"), 5974);
  EXPECT_EQ(sold.at("total_tax"), 674);
  EXPECT_EQ(sold.at("tax_groups").dump(),
            R"([{"taxRate":"D","totalForTax":2800,"totalTax":224},{"taxRate":"E","totalForTax":2500,"totalTax":450}])");
  EXPECT_EQ(sold.at("payments").dump(), R"([{"type":2,"amount":5974}])");
  EXPECT_EQ(sold.at("verification_no").get<std::string>().size(), 16u);
  EXPECT_FALSE(sold.at("transaction_no").is_null());
  const std::string qr = sold.at("qr_code");
  EXPECT_NE(qr.find('|'), std::string::npos);

  // Twice is refused; the stored invoice is what counts, not the request.
  EXPECT_EQ(fiscalize(Json{{"invoice_id", "inv-1"}, {"type", "sale"}, {"payment_type", "cash"}}).status, 409);

  const auto verified = fiscalize(Json{{"action", "verify"}, {"coupon_id", id}});
  ASSERT_EQ(verified.status, 200) << verified.body;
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
  Json coded = line(1, 10, "exempt");
  coded["item_id"] = "it-" + company_;
  file(saleRow("inv-2", company_, Json::array({coded, line(1, 1, "exempt")})));
  const auto split = fiscalize(Json{{"invoice_id", "inv-2"},
                                    {"type", "sale"},
                                    {"payment_type", "cash"},
                                    {"payments", Json::array({Json{{"type", 1}, {"amount", 400}}, Json{{"type", 2}, {"amount", 600}}})}});
  ASSERT_EQ(split.status, 200) << split.body;
  const Json second = coupon(split.json().at("coupon_id"));
  EXPECT_EQ(second.at("coupon_id"), 2);
  EXPECT_EQ(second.at("daily_no"), 2);
  EXPECT_EQ(second.at("payments").size(), 2u);
  EXPECT_EQ(second.at("items")[0].at("unit"), "KG");
  EXPECT_EQ(second.at("items")[0].at("type"), "US");
  EXPECT_EQ(second.at("items")[1].at("unit"), "CP");
  EXPECT_EQ(second.at("items")[1].at("type"), "TT");
}

TEST_F(Fiscal, CancelsOnlyOnTheDayAndReturnsReferToTheSale) {
  ASSERT_EQ(onboard(staff_).status, 200);
  const std::string sold = saleCoupon("inv-c");
  EXPECT_EQ(fiscalize(Json{{"invoice_id", "inv-c"}, {"type", "cancel"}}).status, 400);
  const auto cancelled = fiscalize(Json{{"invoice_id", "inv-c"}, {"type", "cancel"}, {"reason", "Çmim i gabuar"}});
  ASSERT_EQ(cancelled.status, 200) << cancelled.body;
  const Json cancel = coupon(cancelled.json().at("coupon_id"));
  EXPECT_EQ(cancel.at("type"), "cancel");
  EXPECT_EQ(cancel.at("reference_no"), coupon(sold).at("coupon_id"));
  EXPECT_EQ(cancel.at("reason"), "Çmim i gabuar");
  EXPECT_EQ(fiscalize(Json{{"invoice_id", "inv-c"}, {"type", "cancel"}, {"reason", "x"}}).status, 409);

  const std::string yesterday = saleCoupon("inv-y");
  owner().exec("update public.fiscal_coupons set issued_at = issued_at - interval '1 day' where id = $1", {yesterday});
  const auto late = fiscalize(Json{{"invoice_id", "inv-y"}, {"type", "cancel"}, {"reason", "Kupon prove"}});
  EXPECT_EQ(late.status, 409);
  EXPECT_NE(late.body.find("day it was issued"), std::string::npos);

  file(saleRow("ret-y", company_, Json::array({line(-1, 14, "reduced")}), "inv-y"));
  const auto returned =
      fiscalize(Json{{"invoice_id", "ret-y"}, {"type", "return"}, {"reference_invoice_id", "inv-y"}, {"payment_type", "bank"}});
  ASSERT_EQ(returned.status, 200) << returned.body;
  const Json back = coupon(returned.json().at("coupon_id"));
  EXPECT_EQ(back.at("type"), "return");
  EXPECT_EQ(back.at("reference_no"), coupon(yesterday).at("coupon_id"));
  EXPECT_EQ(back.at("total"), 1512);
  EXPECT_EQ(back.at("payments").dump(), R"([{"type":6,"amount":1512}])");
  EXPECT_EQ(fiscalize(Json{{"invoice_id", "ret-y"}, {"type", "return"}, {"reference_invoice_id", "inv-c"}}).status, 409);
}

TEST_F(Fiscal, OfflineCouponsAreSentAgainAndRejectionsFail) {
  ASSERT_EQ(onboard(staff_).status, 200);
  for (const std::string mode : {"offline", "fail"}) {
    SCOPED_TRACE(mode);
    setOfficeMode(mode);
    const std::string id = saleCoupon("inv-" + mode);
    const Json waiting = coupon(id);
    EXPECT_EQ(waiting.at("status"), "offline");
    EXPECT_TRUE(waiting.at("transaction_no").is_null());
    EXPECT_EQ(fiscalize(Json{{"action", "verify"}, {"coupon_id", id}}).status, 404);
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
  EXPECT_EQ(coupon(waiting).at("status"), "offline");
  EXPECT_EQ(coupon(saleCoupon("inv-next")).at("status"), "fiscalized");
  EXPECT_EQ(coupon(waiting).at("status"), "fiscalized");

  setOfficeMode("reject");
  file(saleRow("inv-r", company_, Json::array({line(1, 1, "zero")})));
  const auto refused = fiscalize(Json{{"invoice_id", "inv-r"}, {"type", "sale"}, {"payment_type", "cash"}});
  EXPECT_EQ(refused.status, 200);
  EXPECT_EQ(refused.json().at("ok"), false);
  EXPECT_EQ(refused.json().at("error"), "The tax office refused the coupon");
  EXPECT_EQ(coupon(refused.json().at("coupon_id")).at("status"), "failed");
}

TEST_F(Fiscal, AnotherFirmReachesNoneOfIt) {
  ASSERT_EQ(onboard(staff_).status, 200);
  const std::string id = saleCoupon("inv-a");
  file(saleRow("inv-b", company_, Json::array({line(1, 10, "standard")})));
  file(saleRow("ret-a", company_, Json::array({line(-1, 14, "reduced")}), "inv-a"));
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
  for (const Json& body : {Json{{"type", "gift"}, {"invoice_id", "inv-b"}}, Json{{"action", "burn"}}, Json::array(),
                           Json{{"invoice_id", std::string(300, 'x')}, {"type", "sale"}},
                           Json{{"invoice_id", "inv-b"}, {"type", "sale"}, {"payments", Json::array({1})}}}) {
    EXPECT_EQ(fiscalize(body).status, 400) << body.dump();
  }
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
    EXPECT_TRUE(listing.status >= 400 || listing.json() == Json::array()) << caller.who << ": " << listing.body;
  }
  const ApiClient staff = backend.api(staff_);
  // Malformed reviews by staff change nothing either.
  EXPECT_GE(staff.rpc("fiscal_request_review", with(approval, "p_note", std::string(5000, 'x'))).status, 400);
  EXPECT_GE(staff.rpc("fiscal_request_review", with(approval, "p_fiscalization_code", std::string(300, '9'))).status,
            400);
  EXPECT_GE(staff.rpc("fiscal_request_review", with(approval, "p_id", "no-such-request")).status, 400);
  EXPECT_GE(staff.rpc("fiscal_request_review", with(approval, "p_approve", "yes please")).status, 400);
  EXPECT_EQ(api_->get("/rest/v1/fiscal_requests?id=eq." + id).json().at(0).at("status"), "pending");
  EXPECT_EQ(owner().exec("select fiscalization_code from public.companies where id = $1", {company_}).text(0, 0), "");

  // A rejection gives the company no number, and a decided request stays decided.
  ASSERT_EQ(staff.rpc("fiscal_request_review", with(with(approval, "p_approve", false), "p_note", "Mungon NUI")).status,
            200);
  EXPECT_GE(staff.rpc("fiscal_request_review", approval).status, 400);
  const Json row = api_->get("/rest/v1/fiscal_requests?id=eq." + id).json().at(0);
  EXPECT_EQ(row.at("status"), "rejected");
  EXPECT_EQ(row.at("review_note"), "Mungon NUI");
  EXPECT_EQ(owner().exec("select fiscalization_code from public.companies where id = $1", {company_}).text(0, 0), "");
}

}  // namespace vts::test
