/*
 * Checks who may reach a company's books besides the office that keeps them: an accountant who
 * accepts an invitation, and an owner login that the office sets. The tests act through the public
 * API as different members, take invitation and recovery links from the mails that the server
 * queued, and judge access by what each login can then read and write. Access moves in steps: an
 * invitation is sent, accepted and revoked, or a login is set, moved and removed. Clients made
 * before a revocation or removal are used again after it, so the checks cover sessions already
 * open and not just new sign-ins.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <functional>
#include <regex>

#include "db/connection.h"
#include "support/invitations.h"
#include "support/realtime_client.h"
#include "support/test_backend.h"

namespace vts::test {

namespace {

HttpAnswer callFunction(const ApiClient& api, const std::string& name, const Json& body) {
  return api.post("/functions/v1/" + name, body);
}

// Selects one row for each queued mail and returns the row count. It reads the outbox table
// directly, so it counts what was queued, not what was delivered.
int mailCount(const std::string& address, const std::string& kind) {
  db::Connection owner(TestBackend::get().conninfo());
  return owner.exec("select 1 from public.mail_outbox where recipient = $1 and kind = $2", {address, kind}).rows();
}

// Asks for a recovery mail, follows its link and answers the session it gives.
std::string recoveredAccessToken(const std::string& address) {
  auto& backend = TestBackend::get();
  EXPECT_EQ(backend.api().post("/auth/v1/recover", Json{{"email", address}}).status, 200);
  db::Connection owner(backend.conninfo());
  // Earlier recoveries may have left mails for the same address, so the highest id picks the one
  // just asked for.
  auto mail = owner.exec(
      "select body from public.mail_outbox where recipient = $1 and kind = 'recovery' order by id desc limit 1",
      {address});
  // An empty string stands for any failed step: no mail, no link in it or no token in the
  // redirect. Callers have to test for it before using the result.
  if (mail.rows() == 0) return "";
  std::smatch link;
  const std::string body = mail.text(0, 0);
  // The group captures the part of the link after the host, and the request goes to the test
  // server's own port. The host written in the mail therefore has no influence.
  if (!std::regex_search(body, link, std::regex("https?://[^/\\s]+(/\\S+)"))) return "";
  auto opened = httpRequest(backend.port(), boost::beast::http::verb::get, link[1].str());
  std::smatch token;
  const std::string location = opened.header("Location");
  // The token is taken from the redirect's fragment or query, up to the next ampersand:
  // "#access_token=abc&type=x" gives abc.
  return std::regex_search(location, token, std::regex("[#&]access_token=([^&]+)")) ? token[1].str() : "";
}

// The queries compared through this name no order, so the ids are sorted here. An expected list of
// more than one id has to be sorted too.
std::vector<std::string> idsOf(const Json& rows) {
  std::vector<std::string> ids;
  for (const auto& row : rows) ids.push_back(row.at("id").get<std::string>());
  std::sort(ids.begin(), ids.end());
  return ids;
}

// Takes its argument by value, so the caller's list keeps its order.
std::vector<std::string> sorted(std::vector<std::string> ids) {
  std::sort(ids.begin(), ids.end());
  return ids;
}

// An office with two client companies, each with a partner.
class CompanyAccess : public ::testing::Test {
 protected:
  // The partner's id is the company's id with -p behind it, which is what the tests expect to read
  // back. A failed ASSERT here keeps the test body from running.
  void SetUp() override {
    auto& backend = TestBackend::get();
    office_ = backend.newMember(2);
    for (const auto& company : office_.companies) {
      ASSERT_EQ(backend.api(office_).upsert("partners", Json{{"id", company + "-p"}, {"company_id", company}}).status,
                201);
    }
  }

  // Returns the answer unjudged, because refusals with 403 and 429 are tested through it as well.
  HttpAnswer invite(const Member& from, const std::string& company, const std::string& email) const {
    return callFunction(TestBackend::get().api(from), "accountant-invite",
                        Json{{"action", "send"}, {"company_id", company}, {"email", email}});
  }
  // Leaves out revoked invitations and puts the newest first, so at(0) is the one sent last. It
  // reads with the given member's rights, and a member without access gets an empty array rather
  // than an error.
  Json invitations(const Member& member, const std::string& company) const {
    return TestBackend::get()
        .api(member)
        .get("/rest/v1/company_accountants?select=id,company_id,email,status,created_at&company_id=eq." + company +
             "&status=neq.revoked&order=created_at.desc.nullslast")
        .json();
  }
  // The same action creates the login, changes its password or moves it to another address,
  // depending on what the company already has.
  HttpAnswer setOwner(const Member& from, const std::string& company, const std::string& email,
                      const std::string& password) const {
    return callFunction(TestBackend::get().api(from), "client-access",
                        Json{{"action", "set"}, {"company_id", company}, {"email", email}, {"password", password}});
  }
  // Signs in anew each time and gives just the status: 200 when the password fits, 400 when it
  // does not or when the address has no account.
  static int signInStatus(const std::string& email, const std::string& password) {
    return TestBackend::get()
        .api()
        .post("/auth/v1/token?grant_type=password", Json{{"email", email}, {"password", password}})
        .status;
  }

  // Made anew for each test, since GoogleTest builds a fresh fixture every time. Its user id
  // serves as a prefix for the addresses invented in the tests, which keeps them unique on the
  // shared backend.
  Member office_;
};

}  // namespace

TEST_F(CompanyAccess, AnAcceptedInvitationOpensThatCompanyAloneToTheInvitedAddress) {
  auto& backend = TestBackend::get();
  const Member accountant = backend.newMember(1);
  const Member intruder = backend.newMember(0);
  const std::string company = office_.companies[0];
  const std::string other = office_.companies[1];

  // The invitation goes to the address in capitals with spaces around it, while the token is
  // looked up under the plain address. Finding it shows that the server trimmed and lowercased
  // what it was given.
  std::string shouted = accountant.email;
  std::transform(shouted.begin(), shouted.end(), shouted.begin(), [](unsigned char c) { return std::toupper(c); });
  auto sent = invite(office_, company, "  " + shouted + " ");
  ASSERT_EQ(sent.status, 200) << sent.body;
  const std::string token = invitationToken(accountant.email);
  ASSERT_FALSE(token.empty());

  auto info = backend.api().rpc("accountant_invite_info", Json{{"p_token", token}});
  ASSERT_EQ(info.status, 200) << info.body;
  ASSERT_EQ(info.json().size(), 1u);
  EXPECT_EQ(info.json()[0].at("email"), accountant.email);
  EXPECT_EQ(info.json()[0].at("status"), "pending");
  EXPECT_EQ(info.json()[0].at("has_account"), true);
  EXPECT_FALSE(info.json()[0].at("company_name").get<std::string>().empty());
  // An unknown token gives an empty array, not an error status.
  EXPECT_EQ(backend.api().rpc("accountant_invite_info", Json{{"p_token", token + "x"}}).json(), Json::array());

  auto listed = invitations(office_, company);
  ASSERT_EQ(listed.size(), 1u);
  EXPECT_EQ(listed[0].at("status"), "pending");

  // Only the invited address may accept; nobody may invite into a company he does not work on.
  EXPECT_EQ(backend.api(intruder).rpc("accountant_invite_accept", Json{{"p_token", token}}).status, 403);
  EXPECT_EQ(backend.api().rpc("accountant_invite_accept", Json{{"p_token", token}}).status, 403);
  EXPECT_EQ(invite(intruder, company, intruder.email).status, 403);
  EXPECT_EQ(backend.api(intruder).rpc("accountant_invite_revoke", Json{{"p_id", listed[0].at("id")}}).status, 403);
  EXPECT_EQ(invitations(intruder, company), Json::array());

  auto accepted = backend.api(accountant).rpc("accountant_invite_accept", Json{{"p_token", token}});
  ASSERT_EQ(accepted.status, 200) << accepted.body;
  EXPECT_EQ(accepted.json(), company);
  // Accepting twice is harmless: the second call answers with the same company again.
  EXPECT_EQ(backend.api(accountant).rpc("accountant_invite_accept", Json{{"p_token", token}}).json(), company);

  const ApiClient api = backend.api(accountant);
  EXPECT_EQ(idsOf(api.get("/rest/v1/companies?select=id").json()),
            sorted({accountant.companies[0], company}));
  // The accountant's own company was created without partners, so the single id must come from the
  // company he was invited to.
  EXPECT_EQ(idsOf(api.get("/rest/v1/partners?select=id").json()), std::vector<std::string>{company + "-p"});
  EXPECT_EQ(api.get("/rest/v1/partners?company_id=eq." + other).json(), Json::array());
  EXPECT_EQ(api.get("/rest/v1/partners?company_id=eq." + company).json().size(), 1u);
  EXPECT_EQ(api.upsert("partners", Json{{"id", company + "-by-accountant"}, {"company_id", company}}).status, 201);
  // The office's second company is the control: the same write that gave 201 for the invited
  // company gives 403 here.
  EXPECT_EQ(api.upsert("partners", Json{{"id", other + "-by-accountant"}, {"company_id", other}}).status, 403);
  // Access to one company does not extend to the record of the firm that keeps it.
  EXPECT_EQ(api.get("/rest/v1/firms?id=eq." + office_.firmId).json(), Json::array());
  // He keeps the books; the company stays the office's to delete or move.
  EXPECT_EQ(api.rpc("delete_company", Json{{"p_id", company}}).status, 403);
  EXPECT_EQ(api.patch("/rest/v1/companies?id=eq." + company, Json{{"firm_id", accountant.firmId}}).status, 403);
  // The patch of the city is accepted, so the 403 above is due to the firm_id being changed and
  // not to a ban on editing the company.
  EXPECT_EQ(api.patch("/rest/v1/companies?id=eq." + company, Json{{"city", "Prizren"}}).status, 204);

  // Revoking ends his access; the revoked invitation is not listed and cannot be accepted again.
  auto revoked = backend.api(office_).rpc("accountant_invite_revoke", Json{{"p_id", listed[0].at("id")}});
  ASSERT_EQ(revoked.status, 200) << revoked.body;
  EXPECT_EQ(invitations(office_, company), Json::array());
  // This is the client made before the revocation, with the same access token. The company
  // disappears from a running session without a new sign-in.
  EXPECT_EQ(idsOf(api.get("/rest/v1/companies?select=id").json()), std::vector<std::string>{accountant.companies[0]});
  EXPECT_EQ(api.get("/rest/v1/partners?company_id=eq." + company).json(), Json::array());
  // The address is the right one this time, so the answer is 400 for the state of the invitation,
  // not the 403 that a stranger gets.
  EXPECT_EQ(api.rpc("accountant_invite_accept", Json{{"p_token", token}}).status, 400);
}

TEST_F(CompanyAccess, RegisteringThroughAnInvitationNeedsAPendingInvitationToANewAddress) {
  auto& backend = TestBackend::get();
  const std::string company = office_.companies[0];
  const std::string fresh = office_.userId + "-fresh@test.vantorel";
  ASSERT_EQ(invite(office_, company, fresh).status, 200);
  const std::string token = invitationToken(fresh);
  // The address was made up for this test and has no account yet, which is the condition for
  // registering through the invitation.
  EXPECT_EQ(backend.api().rpc("accountant_invite_info", Json{{"p_token", token}}).json()[0].at("has_account"), false);

  const ApiClient visitor = backend.api();
  const Json registration{{"action", "register"}, {"token", token}, {"name", "Drita"}, {"password", "fresh-secret"}};
  // The visitor has no session; the invitation's token is what entitles him to create the account.
  // The sign-in after it works at once with the chosen password.
  auto registered = callFunction(visitor, "accountant-invite", registration);
  ASSERT_EQ(registered.status, 200) << registered.body;
  const Json session = backend.signIn(fresh, "fresh-secret");
  const ApiClient accountant = backend.api(session.at("access_token").get<std::string>());
  EXPECT_EQ(accountant.get("/rest/v1/profiles?select=name").json().at(0).at("name"), "Drita");

  // The address has an account now: a second registration would reset its password.
  Json again = registration;
  again["password"] = "taken-over";
  // The 409 alone would not prove that the account was left as it was, so the next line also tries
  // the new password.
  EXPECT_EQ(callFunction(visitor, "accountant-invite", again).status, 409);
  EXPECT_EQ(signInStatus(fresh, "taken-over"), 400);

  // Registering creates the account but does not accept the invitation; that remains a separate
  // call with the new session.
  EXPECT_EQ(accountant.rpc("accountant_invite_accept", Json{{"p_token", token}}).json(), company);
  EXPECT_EQ(idsOf(accountant.get("/rest/v1/companies?select=id").json()), std::vector<std::string>{company});

  // A revoked invitation registers nobody.
  const std::string late = office_.userId + "-late@test.vantorel";
  ASSERT_EQ(invite(office_, company, late).status, 200);
  const std::string lateToken = invitationToken(late);
  // The accepted invitation from above is still in this list, since just the revoked ones are left
  // out. The newest-first order is what makes at(0) the late one.
  const std::string lateId = invitations(office_, company).at(0).at("id");
  ASSERT_EQ(backend.api(office_).rpc("accountant_invite_revoke", Json{{"p_id", lateId}}).status, 200);
  Json lateRegistration = registration;
  lateRegistration["token"] = lateToken;
  EXPECT_EQ(callFunction(visitor, "accountant-invite", lateRegistration).status, 409);
  // The password is the one from the copied registration, so a 400 shows that no account was made
  // for the address.
  EXPECT_EQ(signInStatus(late, "fresh-secret"), 400);
}

TEST_F(CompanyAccess, AnOwnerLoginSeesOnlyItsCompanyAndNeverTakesAnotherAccount) {
  auto& backend = TestBackend::get();
  const Member foreign = backend.newMember(1);
  const std::string company = office_.companies[0];
  const std::string ownerEmail = office_.userId + "-owner@test.vantorel";

  // Another firm may neither set nor remove the login.
  EXPECT_EQ(setOwner(foreign, company, ownerEmail, "owner-secret").status, 403);
  EXPECT_EQ(callFunction(backend.api(foreign), "client-access", Json{{"action", "remove"}, {"company_id", company}})
                .status,
            403);

  // The address is sent with spaces around it and must come back, and be stored in the profile,
  // without them.
  auto set = setOwner(office_, company, " " + ownerEmail + " ", "owner-secret");
  ASSERT_EQ(set.status, 200) << set.body;
  EXPECT_EQ(set.json().at("email"), ownerEmail);
  auto current = backend.api(office_).get("/rest/v1/profiles?select=email&company_id=eq." + company +
                                          "&role=eq.owner&limit=1");
  EXPECT_EQ(current.json(), Json::array({Json{{"email", ownerEmail}}}));

  // This session is kept and used again after the password change, to show that it has ended by
  // then.
  const ApiClient owner = backend.api(backend.signIn(ownerEmail, "owner-secret").at("access_token").get<std::string>());
  EXPECT_EQ(idsOf(owner.get("/rest/v1/companies?select=id").json()), std::vector<std::string>{company});
  EXPECT_EQ(idsOf(owner.get("/rest/v1/partners?select=id").json()), std::vector<std::string>{company + "-p"});
  EXPECT_EQ(owner.get("/rest/v1/firms").json(), Json::array());
  auto profile = owner.get("/rest/v1/profiles?select=role,company_id,team_id").json();
  // Of all profiles the login sees its own alone. It is tied to the company directly and has no
  // team, in contrast to a member of a firm.
  EXPECT_EQ(profile, Json::array({Json{{"role", "owner"}, {"company_id", company}, {"team_id", nullptr}}}));

  // Setting again changes the password of the same login and ends its sessions.
  ASSERT_EQ(setOwner(office_, company, ownerEmail, "owner-secret-2").status, 200);
  EXPECT_EQ(signInStatus(ownerEmail, "owner-secret"), 400);
  EXPECT_EQ(signInStatus(ownerEmail, "owner-secret-2"), 200);
  // The access token was issued before the password was set again. A 401, rather than an empty
  // list, means that the session itself is no longer accepted.
  EXPECT_EQ(owner.get("/rest/v1/companies?select=id").status, 401);

  // Somebody else's address is refused, and his password stays his.
  auto taken = setOwner(office_, company, foreign.email, "reset-attempt");
  // The refusal is checked from both sides: the old password still signs in and the attempted one
  // does not.
  EXPECT_EQ(taken.status, 409) << taken.body;
  EXPECT_EQ(signInStatus(foreign.email, foreign.password), 200);
  EXPECT_EQ(signInStatus(foreign.email, "reset-attempt"), 400);

  auto removed = callFunction(backend.api(office_), "client-access", Json{{"action", "remove"}, {"company_id", company}});
  ASSERT_EQ(removed.status, 200) << removed.body;
  EXPECT_EQ(signInStatus(ownerEmail, "owner-secret-2"), 400);
  // Removing takes the profile away as well, so the office no longer finds a login attached to the
  // company.
  EXPECT_EQ(backend.api(office_).get("/rest/v1/profiles?company_id=eq." + company).json(), Json::array());
}

// Revoking an invitation ends the accountant's live changes at once, not
// when an earlier "may see" answer would have run out.
TEST_F(CompanyAccess, ARevokedAccountantStopsReceivingChangesAtOnce) {
  auto& backend = TestBackend::get();
  // Made without a company of his own, so what he receives on the socket can come just from the
  // invitation.
  const Member accountant = backend.newMember(0);
  const std::string company = office_.companies[0];
  ASSERT_EQ(invite(office_, company, accountant.email).status, 200);
  ASSERT_EQ(backend.api(accountant).rpc("accountant_invite_accept", Json{{"p_token", invitationToken(accountant.email)}})
                .status,
            200);

  RealtimeClient socket(backend.port(), TestBackend::kApiKey);
  socket.send({{"type", "access_token"}, {"token", accountant.accessToken()}});
  socket.send({{"type", "join"},
               {"channel", "partners"},
               {"listeners", Json::array({Json{{"id", 1}, {"table", "partners"}, {"filter", "company_id=eq." + company}}})}});
  // Consumes the answer to the join. Without this the next receive would return it in place of the
  // partner's change.
  ASSERT_TRUE(socket.receive().has_value());
  // This first change proves that the subscription works and that the accountant was allowed to
  // see the company. The silence after the revocation would mean little without it.
  ASSERT_EQ(backend.api(office_).upsert("partners", Json{{"id", company + "-seen"}, {"company_id", company}}).status, 201);
  auto seen = socket.receive();
  ASSERT_TRUE(seen.has_value());
  EXPECT_EQ(seen->at("id"), company + "-seen");

  const std::string id = invitations(office_, company).at(0).at("id");
  ASSERT_EQ(backend.api(office_).rpc("accountant_invite_revoke", Json{{"p_id", id}}).status, 200);
  ASSERT_EQ(backend.api(office_).upsert("partners", Json{{"id", company + "-hidden"}, {"company_id", company}}).status,
            201);
  // The insert has already succeeded when the wait begins, so 800 milliseconds without a message
  // means that the change was held back.
  EXPECT_FALSE(socket.receive(std::chrono::milliseconds(800)).has_value());
}

// The office made owner logins for its companies; each address then became
// more than that login. The office may no longer set its password or address.
TEST_F(CompanyAccess, AnOwnerLoginThatBecameMoreIsNoLongerTheFirmsToReset) {
  auto& backend = TestBackend::get();
  const Member otherFirm = backend.newMember(1);
  // Three companies for three cases: case i uses companies[i], so a further case needs a further
  // company here.
  const Member office = backend.newMember(3);
  const std::string theirCompany = otherFirm.companies[0];
  struct Case {
    std::string name;
    // Runs after the office has set the login and gives the address a second role. An ASSERT that
    // fails inside such a function leaves that function alone, and the test goes on with the
    // checks after it.
    std::function<void(const std::string& address)> becomeMore;
  };
  const std::vector<Case> cases = {
      {"accountant of another firm",
       [&](const std::string& address) {
         ASSERT_EQ(invite(otherFirm, theirCompany, address).status, 200);
         // Read before the recovery is asked for, and used at the end, once the address has its
         // own password.
         const std::string invitation = invitationToken(address);
         // The address's owner takes the login over through its mailbox and accepts.
         const std::string recovered = recoveredAccessToken(address);
         ASSERT_FALSE(recovered.empty());
         // Changes the password with the session from the recovery mail. From here on the office
         // no longer knows the password, and the sign-in that follows uses the new one.
         ASSERT_EQ(httpRequest(backend.port(), boost::beast::http::verb::put, "/auth/v1/user",
                               backend.api(recovered).headers(), Json{{"password", "her-own-secret"}}.dump())
                       .status,
                   200);
         const Json session = backend.signIn(address, "her-own-secret");
         ASSERT_EQ(backend.api(session.at("access_token").get<std::string>())
                       .rpc("accountant_invite_accept", Json{{"p_token", invitation}})
                       .status,
                   200);
       }},
      {"member of a firm", [&](const std::string& address) { backend.admin({"create-firm", address, "Her firm"}); }},
      {"platform staff", [&](const std::string& address) { backend.admin({"make-staff", address}); }},
  };
  for (std::size_t i = 0; i < cases.size(); ++i) {
    const Case& c = cases[i];
    const std::string company = office.companies[i];
    const std::string address = office.userId + "-client" + std::to_string(i) + "@test.vantorel";
    // The same call succeeds here and is refused after becomeMore, so the added role is what makes
    // the difference.
    ASSERT_EQ(setOwner(office, company, address, "set-by-the-office").status, 200) << c.name;
    c.becomeMore(address);

    auto refused = setOwner(office, company, address, "reset-by-the-office");
    EXPECT_EQ(refused.status, 409) << c.name << ": " << refused.body;
    // The value call gives an empty string if the field is missing, so a different answer shows up
    // as a failed comparison rather than an exception.
    EXPECT_EQ(refused.json().value("error", ""),
              "This login is used beyond this company: only its owner may change it")
        << c.name;
    EXPECT_EQ(signInStatus(address, "reset-by-the-office"), 400) << c.name;
    // Nor may it move the login to an address of its own, to recover it there.
    EXPECT_EQ(setOwner(office, company, office.userId + "-mine@test.vantorel", "reset-by-the-office").status, 409)
        << c.name;
  }

  // Removing the access leaves the account to its user, without the office's company.
  const std::string accountant = office.userId + "-client0@test.vantorel";
  ASSERT_EQ(callFunction(backend.api(office), "client-access",
                         Json{{"action", "remove"}, {"company_id", office.companies[0]}})
                .status,
            200);
  const ApiClient her = backend.api(backend.signIn(accountant, "her-own-secret").at("access_token").get<std::string>());
  // The sign-in still works after the removal, and the list holds the other firm's company alone.
  // The office's company is gone from it.
  EXPECT_EQ(idsOf(her.get("/rest/v1/companies?select=id").json()), std::vector<std::string>{theirCompany});
}

TEST_F(CompanyAccess, InvitationMailsToOneAddressAreLimitedAcrossFirms) {
  auto& backend = TestBackend::get();
  const Member otherFirm = backend.newMember(1);
  const std::string address = office_.userId + "-sought-after@test.vantorel";
  // Three mails for one company and two for the other make five for the address. The sixth comes
  // from another firm, which has sent none itself, and still gets 429, so the count belongs to the
  // address.
  for (int i = 0; i < 3; ++i) ASSERT_EQ(invite(office_, office_.companies[0], address).status, 200);
  for (int i = 0; i < 2; ++i) ASSERT_EQ(invite(office_, office_.companies[1], address).status, 200);

  auto refused = invite(otherFirm, otherFirm.companies[0], address);
  EXPECT_EQ(refused.status, 429) << refused.body;
  EXPECT_EQ(refused.json().value("error", ""), "Too many invitations were sent to this address. Try again later.");
  // The refused attempt leaves nothing behind: the outbox still holds five mails, and the other
  // firm has no invitation waiting.
  EXPECT_EQ(mailCount(address, "invitation"), 5);
  EXPECT_EQ(invitations(otherFirm, otherFirm.companies[0]), Json::array());
}

// Another firm invites the client's address (which every accountant of the
// company reads) to a company of its own and leaves the invitation waiting.
// The company's firm still resets, moves, removes and sets its login again.
TEST_F(CompanyAccess, AnInvitationWaitingAtTheClientsAddressLeavesTheLoginToItsFirm) {
  auto& backend = TestBackend::get();
  const std::string company = office_.companies[0];
  // The second round starts with the login left by the first, so its opening call moves an
  // existing login to a new address, while the first stranger's invitation is still pending at the
  // old one.
  for (int round = 0; round < 2; ++round) {
    const Member stranger = backend.newMember(1);
    const std::string address = office_.userId + "-awaited" + std::to_string(round) + "@test.vantorel";
    const std::string moved = office_.userId + "-moved" + std::to_string(round) + "@test.vantorel";
    ASSERT_EQ(setOwner(office_, company, address, "set-by-the-office").status, 200);
    ASSERT_EQ(invite(stranger, stranger.companies[0], address).status, 200);
    // The stranger's firm cannot take the invitation back for it, nor may the office revoke it.
    const std::string waiting = invitations(stranger, stranger.companies[0]).at(0).at("id");
    EXPECT_EQ(backend.api(office_).rpc("accountant_invite_revoke", Json{{"p_id", waiting}}).status, 403);

    auto reset = setOwner(office_, company, address, "reset-by-the-office");
    ASSERT_EQ(reset.status, 200) << reset.body;
    // Old and new password are both tried, so the reset must have replaced the password and not
    // just answered 200.
    EXPECT_EQ(signInStatus(address, "set-by-the-office"), 400);
    EXPECT_EQ(signInStatus(address, "reset-by-the-office"), 200);
    auto move = setOwner(office_, company, moved, "moved-by-the-office");
    ASSERT_EQ(move.status, 200) << move.body;
    EXPECT_EQ(signInStatus(moved, "moved-by-the-office"), 200);
    // Moves the login back to the address where the invitation waits, so the removal below also
    // happens with the invitation pending.
    ASSERT_EQ(setOwner(office_, company, address, "back-by-the-office").status, 200);

    // Signed in before the removal, so that the 401 further down shows this session ending too,
    // and not just the password.
    const ApiClient login =
        backend.api(backend.signIn(address, "back-by-the-office").at("access_token").get<std::string>());
    ASSERT_EQ(idsOf(login.get("/rest/v1/companies?select=id").json()), std::vector<std::string>{company});
    auto removed =
        callFunction(backend.api(office_), "client-access", Json{{"action", "remove"}, {"company_id", company}});
    ASSERT_EQ(removed.status, 200) << removed.body;
    EXPECT_EQ(signInStatus(address, "back-by-the-office"), 400);
    EXPECT_EQ(login.get("/rest/v1/partners?select=id").status, 401);

    // Sets the login from nothing at an address that was just removed and still has an invitation
    // waiting. The partner read below shows that it opens the company again.
    auto again = setOwner(office_, company, address, "set-again");
    ASSERT_EQ(again.status, 200) << again.body;
    const ApiClient renewed = backend.api(backend.signIn(address, "set-again").at("access_token").get<std::string>());
    EXPECT_EQ(idsOf(renewed.get("/rest/v1/partners?select=id").json()), std::vector<std::string>{company + "-p"});
    // The stranger's invitation stays his, and his firm is answered as before.
    EXPECT_EQ(invitations(stranger, stranger.companies[0]).at(0).at("status"), "pending");
    EXPECT_EQ(backend.api(stranger).get("/rest/v1/companies?select=id&id=eq." + stranger.companies[0]).json().size(),
              1u);
  }
}

// Whatever else the owner login has, removing it takes the company from it:
// its sessions keep the rest of its work, not this company's books.
TEST_F(CompanyAccess, RemovingTheOwnerLoginTakesTheCompanyWhateverElseItHas) {
  auto& backend = TestBackend::get();
  const Member otherFirm = backend.newMember(1);
  const Member office = backend.newMember(3);
  struct Case {
    std::string name;
    // Also receives the company, because the first case needs an invitation to that very company.
    std::function<void(const std::string& company, const std::string& address)> becomeMore;
  };
  // Accepts with the password that the office set, so the login keeps it and can sign in with it
  // again below.
  const auto accept = [&](const std::string& address) {
    const ApiClient login =
        backend.api(backend.signIn(address, "set-by-the-office").at("access_token").get<std::string>());
    ASSERT_EQ(login.rpc("accountant_invite_accept", Json{{"p_token", invitationToken(address)}}).status, 200);
  };
  // In the first case the login reaches the same company in two ways, as its owner and as an
  // invited accountant. The removal has to end both.
  const std::vector<Case> cases = {
      {"invited by its own firm to the same company",
       [&](const std::string& company, const std::string& address) {
         ASSERT_EQ(invite(office, company, address).status, 200);
         accept(address);
       }},
      {"accountant of another firm",
       [&](const std::string&, const std::string& address) {
         ASSERT_EQ(invite(otherFirm, otherFirm.companies[0], address).status, 200);
         accept(address);
       }},
      {"member of a firm",
       [&](const std::string&, const std::string& address) { backend.admin({"create-firm", address, "Her firm"}); }},
  };
  for (std::size_t i = 0; i < cases.size(); ++i) {
    const Case& c = cases[i];
    const std::string company = office.companies[i];
    const std::string address = office.userId + "-more" + std::to_string(i) + "@test.vantorel";
    ASSERT_EQ(backend.api(office).upsert("partners", Json{{"id", company + "-p"}, {"company_id", company}}).status, 201);
    ASSERT_EQ(setOwner(office, company, address, "set-by-the-office").status, 200) << c.name;
    c.becomeMore(company, address);
    // Signed in after the second role was added. This one session is used before and after the
    // removal.
    const ApiClient login =
        backend.api(backend.signIn(address, "set-by-the-office").at("access_token").get<std::string>());
    // The partner must be visible first; otherwise the empty answer after the removal would prove
    // nothing.
    ASSERT_EQ(login.get("/rest/v1/partners?select=id&company_id=eq." + company).json().size(), 1u) << c.name;

    auto removed =
        callFunction(backend.api(office), "client-access", Json{{"action", "remove"}, {"company_id", company}});
    // Removing succeeds even for a login used elsewhere, whereas setting its password or address
    // in that state is refused with 409.
    ASSERT_EQ(removed.status, 200) << c.name << ": " << removed.body;
    const auto companies = idsOf(login.get("/rest/v1/companies?select=id").json());
    // Counts the one company instead of comparing the whole list, because what remains differs by
    // case: another firm's company in one, nothing of the kind in another.
    EXPECT_EQ(std::count(companies.begin(), companies.end(), company), 0) << c.name;
    EXPECT_EQ(login.get("/rest/v1/partners?select=id&company_id=eq." + company).json(), Json::array()) << c.name;
    // Reading and writing are tested apart: the read gives an empty list, the write a 403. Neither
    // is a 401, so the session itself goes on.
    EXPECT_EQ(login.upsert("partners", Json{{"id", company + "-after"}, {"company_id", company}}).status, 403)
        << c.name;
    EXPECT_EQ(backend.api(office).get("/rest/v1/profiles?company_id=eq." + company).json(), Json::array()) << c.name;
  }
  // The other firm's list is the same as at the start, so the office's removals did not touch the
  // company that the login also worked for.
  EXPECT_EQ(idsOf(backend.api(otherFirm).get("/rest/v1/companies?select=id").json()), otherFirm.companies);
}

}  // namespace vts::test
