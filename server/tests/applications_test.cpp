/*
 * Runs company applications end to end against a live backend: a member files one, staff approve
 * or reject it, and approval creates a company in the applicant's firm. The fixture gives each
 * test a fresh applicant and a fresh member of staff, and its helpers send requests as whichever
 * member they are given. Status codes then show what each caller may do, while queued mail is
 * counted directly in the database. A decision needs the id of a filed row, so every flow starts
 * with filing.
 */
#include <gtest/gtest.h>

#include "db/connection.h"
#include "support/realtime_client.h"
#include "support/test_backend.h"

namespace vts::test {

namespace {

// The name carries two spaces before and one after, and the regime is in camel case, because
// approval has to normalise both: "  Dardan Market " becomes "Dardan Market" and presumptiveTrade
// becomes presumptive_trade.
Json draft(const std::string& name) {
  return Json{{"name", "  " + name + " "},
              {"nui", "810000001"},
              {"is_vat_registered", false},
              {"city", "Prishtinë"},
              {"legal_form", "B.I."},
              {"tax_regime", "presumptiveTrade"},
              {"modules", Json::array({"accounting", "pos"})},
              {"units", Json::array({Json{{"name", "Shop"}, {"city", "Pejë"}, {"address", ""}, {"number", "1"},
                                          {"activities", Json::array({"retail"})}}})},
              {"accountant_email", "books@office.test"}};
}

// The caller picks the id, so a test can name the row in later requests without reading the
// answer. The email is not the applicant's, which lets a test see that the server stores the
// address of the signed-in user instead.
Json application(const std::string& id, const std::string& firmId, const std::string& applicantId,
                 const std::string& name) {
  return Json{{"id", id},
              {"firm_id", firmId},
              {"applicant_id", applicantId},
              {"applicant_email", "someone@else.test"},
              {"kind", "own"},
              {"status", "approved"},  // the server makes every new application pending
              {"company", draft(name)},
              {"certificate_path", nullptr},
              {"note", "Please"}};
}

// The count covers the whole outbox for that address and kind, so an exact number is meaningful
// only for an address that no other test mails in the same way.
long long mailsTo(const std::string& address, const std::string& kind) {
  db::Connection owner(TestBackend::get().conninfo());
  return owner.exec("select count(*) from public.mail_outbox where recipient = $1 and kind = $2", {address, kind})
      .number(0, 0);
}

class Applications : public ::testing::Test {
 protected:
  void SetUp() override {
    auto& backend = TestBackend::get();
    applicant_ = backend.newMember(0);
    staff_ = backend.newMember(0);
    // The command finds the account by its email, so the member must exist first. staff_ is used
    // afterwards as it was returned, without signing in again.
    backend.admin({"make-staff", staff_.email});
  }

  HttpAnswer file(const Member& member, const Json& row) const {
    return TestBackend::get().api(member).post("/rest/v1/company_applications", row);
  }
  HttpAnswer notify(const Member& member, const std::string& id, const std::string& event) const {
    return TestBackend::get().api(member).post("/functions/v1/notify-application", Json{{"id", id}, {"event", event}});
  }
  // Approval answers the new company's id as a JSON string and rejection answers null, so a caller
  // must not read a string from a rejected answer.
  HttpAnswer review(const Member& member, const std::string& id, bool approve, const std::string& note = "") const {
    return TestBackend::get().api(member).rpc("company_application_review",
                                              Json{{"p_id", id}, {"p_approve", approve}, {"p_note", note}});
  }

  Member applicant_, staff_;
};

}  // namespace

TEST_F(Applications, ApprovalMakesTheDraftACompanyOfTheApplicantsFirm) {
  auto& backend = TestBackend::get();
  const std::string id = applicant_.userId + "-app";
  // The first folder has to be the id of the filing firm, or the application is refused with 400.
  const std::string certificatePath = applicant_.firmId + "/" + id + "/certificate.pdf";
  auto headers = backend.api(applicant_).headers();
  headers.emplace_back("Content-Type", "application/pdf");
  auto uploaded = httpRequest(backend.port(), boost::beast::http::verb::post,
                              "/storage/v1/object/applications/" + certificatePath, headers, "%PDF-1.4 certificate");
  ASSERT_EQ(uploaded.status, 200) << uploaded.body;
  Json row = application(id, applicant_.firmId, applicant_.userId, "Dardan Market");
  row["certificate_path"] = certificatePath;
  auto filed = file(applicant_, row);
  ASSERT_EQ(filed.status, 201) << filed.body;

  auto mine = backend.api(applicant_).get("/rest/v1/company_applications?firm_id=eq." + applicant_.firmId).json();
  ASSERT_EQ(mine.size(), 1u);
  EXPECT_EQ(mine[0].at("status"), "pending");
  EXPECT_EQ(mine[0].at("applicant_email"), applicant_.email);
  EXPECT_TRUE(mine[0].at("company_id").is_null());
  EXPECT_FALSE(mine[0].at("created_at").is_null());

  // Every member of staff hears of it once, however often the applicant's program asks.
  const Member moreStaff = backend.newMember(0);
  backend.admin({"make-staff", moreStaff.email});
  // Both calls must succeed, yet each address ends with one mail: a repeated notification is
  // accepted and adds nothing.
  for (int i = 0; i < 2; ++i) ASSERT_EQ(notify(applicant_, id, "submitted").status, 200);
  EXPECT_EQ(mailsTo(staff_.email, "application_submitted"), 1);
  EXPECT_EQ(mailsTo(moreStaff.email, "application_submitted"), 1);
  // Announcing a decision is refused to the applicant; the same event sent by staff after the
  // approval succeeds below.
  EXPECT_EQ(notify(applicant_, id, "reviewed").status, 403);

  auto listed = backend.api(staff_).rpc("company_applications_list");
  ASSERT_EQ(listed.status, 200) << listed.body;

  // Staff open the certificate the application names through a signed link.
  std::string listedPath;
  // The list can hold applications of other tests, so the row is picked by its id and not by its
  // position.
  for (const auto& listedRow : listed.json()) {
    if (listedRow.at("id") == id) listedPath = listedRow.at("certificate_path");
  }
  auto link = backend.api(staff_).post("/storage/v1/object/sign/applications/" + listedPath, Json{{"expiresIn", 600}});
  ASSERT_EQ(link.status, 200) << link.body;
  // No session headers are passed: the signed link alone has to open the file. The link is
  // relative to the storage root, hence the prefix.
  auto certificate = httpRequest(backend.port(), boost::beast::http::verb::get,
                                 "/storage/v1" + link.json().at("signedURL").get<std::string>());
  EXPECT_EQ(certificate.body, "%PDF-1.4 certificate");

  auto approved = review(staff_, id, true, "Welcome");
  ASSERT_EQ(approved.status, 200) << approved.body;
  const std::string companyId = approved.json().get<std::string>();

  // Read as the applicant, which also shows that the new company is visible to the firm it was
  // made for. Exactly one is expected because a fresh firm starts with none.
  auto companies = backend.api(applicant_).get("/rest/v1/companies?select=id,firm_id,name,nui,is_vat_registered,"
                                               "legal_form,tax_regime,modules,units").json();
  ASSERT_EQ(companies.size(), 1u);
  const Json& company = companies[0];
  EXPECT_EQ(company.at("id"), companyId);
  EXPECT_EQ(company.at("firm_id"), applicant_.firmId);
  EXPECT_EQ(company.at("name"), "Dardan Market");
  EXPECT_EQ(company.at("nui"), "810000001");
  EXPECT_EQ(company.at("is_vat_registered"), false);
  EXPECT_EQ(company.at("legal_form"), "B.I.");
  EXPECT_EQ(company.at("tax_regime"), "presumptive_trade");
  EXPECT_EQ(company.at("modules"), Json::array({"accounting", "pos"}));
  EXPECT_EQ(company.at("units").at(0).at("name"), "Shop");

  auto decided = backend.api(applicant_).get("/rest/v1/company_applications?id=eq." + id).json().at(0);
  EXPECT_EQ(decided.at("status"), "approved");
  EXPECT_EQ(decided.at("review_note"), "Welcome");
  EXPECT_EQ(decided.at("reviewed_by"), staff_.userId);
  EXPECT_FALSE(decided.at("reviewed_at").is_null());
  EXPECT_EQ(decided.at("company_id"), companyId);

  ASSERT_EQ(notify(staff_, id, "reviewed").status, 200);
  EXPECT_EQ(mailsTo(applicant_.email, "application_reviewed"), 1);

  // Staff invite the accountant the draft names into the new company.
  auto invited = backend.api(staff_).post("/functions/v1/accountant-invite",
                                          Json{{"action", "send"}, {"company_id", companyId},
                                               {"email", draft("").at("accountant_email")}});
  EXPECT_EQ(invited.status, 200) << invited.body;
  // This address is the same in every draft, unlike those of the members, so another invitation
  // sent to it in the same database would change the count.
  EXPECT_EQ(mailsTo("books@office.test", "invitation"), 1);

  // A decided application is not decided again (no second company).
  auto again = review(staff_, id, true);
  EXPECT_EQ(again.status, 400) << again.body;
  EXPECT_EQ(backend.api(applicant_).get("/rest/v1/companies?select=id").json().size(), 1u);
}

TEST_F(Applications, OnlyStaffListAndReviewAndOnlyTheFirmSeesItsApplications) {
  auto& backend = TestBackend::get();
  const Member stranger = backend.newMember(0);
  const std::string id = applicant_.userId + "-app";
  ASSERT_EQ(file(applicant_, application(id, applicant_.firmId, applicant_.userId, "Kosova Trade")).status, 201);

  // The cast gives both list elements one type: applicant_ is not const here and stranger is, and
  // a braced list of mixed pointer types would not compile.
  for (const Member* member : {static_cast<const Member*>(&applicant_), &stranger}) {
    auto list = backend.api(*member).rpc("company_applications_list");
    EXPECT_EQ(list.status, 403) << list.body;
    auto approve = review(*member, id, true);
    EXPECT_EQ(approve.status, 403) << approve.body;
  }
  EXPECT_EQ(backend.api().rpc("company_applications_list").status, 403);

  // Reading across firms is no error but gives an empty list, because rows of other firms are
  // filtered out.
  EXPECT_EQ(backend.api(stranger).get("/rest/v1/company_applications").json(), Json::array());
  EXPECT_EQ(notify(stranger, id, "submitted").status, 404);
  // Deleting rows one cannot see also answers 204, since no row matched. The status proves nothing
  // by itself, so the next line checks that the applicant's row is still there.
  EXPECT_EQ(backend.api(stranger).del("/rest/v1/company_applications?id=eq." + id).status, 204);
  EXPECT_EQ(backend.api(applicant_).get("/rest/v1/company_applications").json().size(), 1u);

  // Each row breaks one rule: the first pairs the caller's own user id with a foreign firm, the
  // second the caller's own firm with a foreign user id.
  const std::vector<std::pair<std::string, Json>> refused = {
      {"in another firm", application(stranger.userId + "-a", applicant_.firmId, stranger.userId, "X")},
      {"for another applicant", application(stranger.userId + "-b", stranger.firmId, applicant_.userId, "X")},
  };
  for (const auto& [what, row] : refused) {
    auto answer = file(stranger, row);
    EXPECT_EQ(answer.status, 403) << what << ": " << answer.body;
  }
  // Staff decide through the procedure only; the applicant cannot approve his own row.
  auto patched = backend.api(applicant_).patch("/rest/v1/company_applications?id=eq." + id,
                                               Json{{"status", "approved"}});
  EXPECT_EQ(patched.status, 403) << patched.body;

  auto rejected = review(staff_, id, false, "Missing certificate");
  ASSERT_EQ(rejected.status, 200) << rejected.body;
  EXPECT_EQ(rejected.body, "null");
  EXPECT_EQ(backend.api(applicant_).get("/rest/v1/company_applications?select=status").json().at(0).at("status"),
            "rejected");
  EXPECT_EQ(backend.api(applicant_).get("/rest/v1/companies").json(), Json::array());

  // Withdrawing deletes the row.
  EXPECT_EQ(backend.api(applicant_).del("/rest/v1/company_applications?id=eq." + id).status, 204);
  // Needed after the 204, which a delete that matched nothing answers too. It also shows that a
  // decided application can still be withdrawn.
  EXPECT_EQ(backend.api(applicant_).get("/rest/v1/company_applications").json(), Json::array());
}

// An office applies for a client and for its own business; a member of
// another firm and the office itself try to record the client as the office's
// own company.
TEST_F(Applications, OnlyAnApprovedApplicationForTheFirmsOwnBusinessRecordsItsOwnCompany) {
  auto& backend = TestBackend::get();
  const Member stranger = backend.newMember(0);
  int filed = 0;
  // Uses EXPECT and not ASSERT because the lambda returns a value: a failed ASSERT returns without
  // one, which would not compile here.
  const auto fileAndApprove = [&](const std::string& id, const char* kind) {
    Json row = application(id, applicant_.firmId, applicant_.userId, id);
    row["kind"] = kind;
    // Each filing gets its own number: 810000101, 810000102, then 810000103. A tenth call would
    // make the number ten digits long.
    row["company"]["nui"] = "81000010" + std::to_string(++filed);
    EXPECT_EQ(file(applicant_, row).status, 201);
    auto approved = review(staff_, id, true);
    EXPECT_EQ(approved.status, 200) << approved.body;
    return approved.json().get<std::string>();
  };
  const auto recorded = [&] {
    return backend.api(applicant_).get("/rest/v1/firms?select=office_company_id").json().at(0).at("office_company_id");
  };
  const auto record = [&](const Member& who, const std::string& companyId) {
    return backend.api(who).patch("/rest/v1/firms?id=eq." + applicant_.firmId,
                                  Json{{"office_company_id", companyId}});
  };

  const std::string client = fileAndApprove(applicant_.userId + "-client", "client");
  EXPECT_TRUE(recorded().is_null()) << "a client is never the office's own";
  // Asking for it explicitly fails as well: the company was approved, but as a client, and that
  // kind cannot be recorded.
  EXPECT_EQ(record(applicant_, client).status, 403);
  EXPECT_TRUE(recorded().is_null());

  // Approval alone records the company here, without a separate request, because the kind is own
  // and nothing was recorded yet.
  const std::string own = fileAndApprove(applicant_.userId + "-own", "own");
  EXPECT_EQ(recorded(), own);
  const std::string second = fileAndApprove(applicant_.userId + "-own-2", "own");
  EXPECT_EQ(recorded(), own) << "a second own business leaves the recorded one";

  // Another firm changes nothing of it (its update finds no row of its own).
  EXPECT_EQ(record(stranger, client).status, 204);
  EXPECT_EQ(recorded(), own);
  // The automatic choice is not final: the firm may switch to another company approved as its own.
  EXPECT_EQ(record(applicant_, second).status, 204);
  EXPECT_EQ(recorded(), second);
}

// Firm B names a certificate that firm A uploaded, hoping that staff open it
// from B's application.
TEST_F(Applications, AnApplicationNamesACertificateOnlyInItsOwnFolder) {
  auto& backend = TestBackend::get();
  const Member intruder = backend.newMember(0);
  const std::string theirs = applicant_.firmId + "/" + applicant_.userId + "-app/certificate.pdf";
  auto headers = backend.api(applicant_).headers();
  headers.emplace_back("Content-Type", "application/pdf");
  ASSERT_EQ(httpRequest(backend.port(), boost::beast::http::verb::post, "/storage/v1/object/applications/" + theirs,
                        headers, "%PDF-1.4 the applicant's certificate")
                .status,
            200);

  const std::string own = intruder.firmId + "/" + intruder.userId + "-app/";
  // Each path leaves the folder in a different way. With firms A and B, the second reads
  // B/user-app/../../A/user-app/certificate.pdf, which starts correctly but resolves to A's file;
  // the last, Bx/certificate.pdf, would pass a prefix check that leaves out the slash after the
  // firm's id.
  const std::pair<std::string, std::string> refused[] = {
      {"in another firm's folder", theirs},
      {"out of its folder and back into another's", own + "../../" + theirs},
      {"through an empty segment", intruder.firmId + "//" + theirs},
      {"at the bucket's top", "certificate.pdf"},
      {"in a folder whose name only begins as its firm's", intruder.firmId + "x/certificate.pdf"},
  };
  for (const auto& [what, path] : refused) {
    Json row = application(intruder.userId + "-app", intruder.firmId, intruder.userId, "Intruder");
    row["certificate_path"] = path;
    auto answer = file(intruder, row);
    EXPECT_EQ(answer.status, 400) << what << ": " << answer.body;
    // A 400 could have other causes, so the message is checked to make sure the path was the
    // reason.
    EXPECT_NE(answer.body.find("own folder"), std::string::npos) << answer.body;
  }
  Json row = application(intruder.userId + "-app", intruder.firmId, intruder.userId, "Intruder");
  row["certificate_path"] = own + "certificate.pdf";
  // Nothing was uploaded under this path, yet the row is accepted: filing checks the folder, not
  // whether the file exists.
  ASSERT_EQ(file(intruder, row).status, 201);

  // What staff open from the list is the intruder's own folder, never the other firm's file.
  auto listed = backend.api(staff_).rpc("company_applications_list");
  ASSERT_EQ(listed.status, 200) << listed.body;
  for (const auto& listedRow : listed.json()) {
    if (listedRow.at("firm_id") != intruder.firmId) continue;
    const std::string path = listedRow.at("certificate_path");
    EXPECT_EQ(path, own + "certificate.pdf");
    // The answer is 404 because that path holds no file; signing does not fall back to the
    // applicant's certificate.
    EXPECT_EQ(backend.api(staff_).post("/storage/v1/object/sign/applications/" + path, Json{{"expiresIn", 60}}).status,
              404);
  }
}

TEST_F(Applications, AUserWithoutAFirmGetsOneWithTheApprovedCompany) {
  auto& backend = TestBackend::get();
  const std::string email = applicant_.userId + "-solo@test.vantorel";
  std::string userId = backend.admin({"create-user", email, "solo-secret", "Solo"});
  // The command's output has one character after the id. Left in place, it would spoil the firm
  // filter, the row ids and the comparisons below.
  userId.pop_back();
  const ApiClient solo = backend.api(backend.signIn(email, "solo-secret").at("access_token").get<std::string>());

  RealtimeClient socket(backend.port(), TestBackend::kApiKey);
  socket.send({{"type", "access_token"}, {"token", backend.signIn(email, "solo-secret").at("access_token")}});
  // A user without a firm files with his own user id as the firm id, so the filter uses that id
  // too.
  socket.send({{"type", "join"}, {"channel", "mine"},
               {"listeners", Json::array({Json{{"id", 1}, {"event", "*"}, {"table", "company_applications"},
                                               {"filter", "firm_id=eq." + userId}}})}});
  // Takes the answer to the join off the socket. Otherwise the next receive would return it
  // instead of the change, and a row filed before the join was complete could go unreported.
  ASSERT_TRUE(socket.receive().has_value());

  const std::string id = userId + "-app";
  ASSERT_EQ(solo.post("/rest/v1/company_applications", application(id, userId, userId, "Solo SH.P.K.")).status, 201);
  auto change = socket.receive();
  ASSERT_TRUE(change.has_value());
  EXPECT_EQ(change->at("event"), "INSERT");
  EXPECT_EQ(change->at("id"), id);

  auto approved = review(staff_, id, true);
  ASSERT_EQ(approved.status, 200) << approved.body;
  auto companies = solo.get("/rest/v1/companies?select=id,firm_id").json();
  ASSERT_EQ(companies.size(), 1u);
  EXPECT_EQ(companies[0].at("id"), approved.json());
  // The firm made on approval takes the user's id as its own, so rows filed earlier under that id
  // already belong to it.
  EXPECT_EQ(companies[0].at("firm_id"), userId);
  EXPECT_EQ(solo.get("/rest/v1/profiles?select=team_id").json().at(0).at("team_id"), userId);
  // His earlier applications stay his under the firm that now has his id.
  EXPECT_EQ(solo.get("/rest/v1/company_applications?select=id").json().size(), 1u);
}

}  // namespace vts::test
