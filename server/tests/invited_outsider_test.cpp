#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <future>
#include <set>
#include <string>
#include <vector>

#include "db/connection.h"
#include "support/crafted_pdfs.h"
#include "support/eventually.h"
#include "support/held_reads.h"
#include "support/invitations.h"
#include "support/invoice_samples.h"
#include "support/test_backend.h"
#include "util/crypto.h"

namespace vts::test {

namespace {

Json readBody(const std::string& company, const std::string& bytes) {
  return Json{{"company_id", company},
              {"kind", "purchase"},
              {"file_name", "invoice.pdf"},
              {"media_type", "application/pdf"},
              {"pdf_base64", base64Encode(bytes)}};
}

int signInStatus(const std::string& email, const std::string& password) {
  return TestBackend::get()
      .api()
      .post("/auth/v1/token?grant_type=password", Json{{"email", email}, {"password", password}})
      .status;
}

std::string invitationStatus(const std::string& id) {
  db::Connection owner(TestBackend::get().conninfo());
  return owner.exec("select status from public.company_accountants where id = $1", {id}).text(0, 0);
}

// Firm C invites firm B's user to its company C1 and he accepts; firm A is a
// third firm. A server of the test's own reads two documents at once, each
// for up to an hour: a stalling read lasts until the test ends it.
class InvitedOutsider : public ::testing::Test {
 protected:
  void SetUp() override { inviteAndAccept(firmC, firmC.companies.at(0), firmB); }
  ApiClient on(const std::string& token) const { return ApiClient(server.port(), TestBackend::kApiKey, token); }

  const ServerProcess server{TestBackend::get().serverEnvironment({{"VANTOREL_READ_INVOICE_SECONDS", "3600"},
                                                                   {"VANTOREL_READ_INVOICE_SLOTS", "2"},
                                                                   {"VANTOREL_READ_INVOICE_QUOTA", "100"}})};
  const Member firmC = TestBackend::get().newMember(2);
  const Member firmB = TestBackend::get().newMember(1);
  const Member firmA = TestBackend::get().newMember(1);
};

}  // namespace

// Firm C invites an accountant of firm B to its company C1 and he accepts;
// C1 has an owner login, and B's own company B1 has one too. The invited
// accountant (and C1's owner login) may keep C1's books, but each of the
// firm's own affairs is refused to them and done by C's member; and he reads
// documents on his own firm's share of the places, not on C's.
TEST_F(InvitedOutsider, ManagesNothingOfTheFirmThatInvitedHimAndReadsOnlyOnHisOwnFirmsShare) {
  auto& backend = TestBackend::get();
  const Member& outsider = firmB;
  const std::string c1 = firmC.companies.at(0);
  ASSERT_EQ(on(outsider.accessToken()).get("/rest/v1/companies?select=id&id=eq." + c1).json().size(), 1u);

  const auto setOwner = [&](const std::string& token, const std::string& company, const std::string& email,
                            const std::string& password) {
    return on(token).post("/functions/v1/client-access", Json{{"action", "set"},
                                                              {"company_id", company},
                                                              {"email", email},
                                                              {"password", password}});
  };
  const std::string ownerEmail = firmC.userId + "-owner@test.vantorel";
  std::string ownerPassword = "owner-secret";
  ASSERT_EQ(setOwner(firmC.accessToken(), c1, ownerEmail, ownerPassword).status, 200);
  // The owner login's sessions end with each new password: it signs in again to act.
  const auto tokenOf = [&](const std::string& who) {
    return who == "outsider" ? outsider.accessToken()
                             : backend.signIn(ownerEmail, ownerPassword).at("access_token").get<std::string>();
  };
  const std::string b1Owner = outsider.userId + "-owner@test.vantorel";
  ASSERT_EQ(setOwner(outsider.accessToken(), outsider.companies.at(0), b1Owner, "b1-secret").status, 200);
  const std::string b1OwnerToken = backend.signIn(b1Owner, "b1-secret").at("access_token").get<std::string>();
  // Another accountant of C1's, still to accept.
  const std::string colleague = firmC.userId + "-colleague@test.vantorel";
  ASSERT_EQ(on(firmC.accessToken())
                .post("/functions/v1/accountant-invite",
                      Json{{"action", "send"}, {"company_id", c1}, {"email", colleague}})
                .status,
            200);
  db::Connection owner(backend.conninfo());
  const std::string colleagueInvite =
      owner.exec("select id from public.company_accountants where lower(email) = $1", {colleague}).text(0, 0);

  HeldReads stalled(server);
  struct Case {
    std::string name;
    std::vector<std::string> refused;  // callers who must be refused
    std::function<void()> before;
    std::function<int(const std::string& token, const std::string& who)> act;
    std::function<void()> untouched;  // what the refused callers must have left as it was
  };
  const std::vector<Case> cases = {
      {"set the owner login", {"outsider", "owner"}, [] {},
       [&](const std::string& token, const std::string& who) {
         const std::string password = "set-by-" + who;
         const int status = setOwner(token, c1, ownerEmail, password).status;
         if (status == 200) ownerPassword = password;
         return status;
       },
       [&] {
         EXPECT_EQ(signInStatus(ownerEmail, ownerPassword), 200);
         EXPECT_EQ(signInStatus(ownerEmail, "set-by-outsider"), 400);
       }},
      {"invite an accountant", {"outsider", "owner"}, [] {},
       [&](const std::string& token, const std::string& who) {
         return on(token)
             .post("/functions/v1/accountant-invite",
                   Json{{"action", "send"}, {"company_id", c1}, {"email", who + "-" + firmC.userId + "@test.vantorel"}})
             .status;
       },
       [&] {
         EXPECT_EQ(owner.exec("select 1 from public.company_accountants where company_id = $1 and email like 'outsider-%'",
                              {c1})
                       .rows(),
                   0);
       }},
      {"revoke another accountant", {"outsider", "owner"}, [] {},
       [&](const std::string& token, const std::string&) {
         return on(token).rpc("accountant_invite_revoke", Json{{"p_id", colleagueInvite}}).status;
       },
       [&] { EXPECT_EQ(invitationStatus(colleagueInvite), "pending"); }},
      {"remove the owner login", {"outsider", "owner"}, [] {},
       [&](const std::string& token, const std::string&) {
         return on(token).post("/functions/v1/client-access", Json{{"action", "remove"}, {"company_id", c1}}).status;
       },
       [&] { EXPECT_EQ(signInStatus(ownerEmail, ownerPassword), 200); }},
      // His own firm's owner login reads a stalling file in B1: firm B holds
      // its share, so his read in C1 waits for it, while C's own member and a
      // third firm are served.
      {"read a document while his firm holds its share", {"outsider"},
       [&] {
         stalled.send(b1OwnerToken, readBody(outsider.companies.at(0), nestedFormsPdf(1, 9)));
         ASSERT_TRUE(eventually([&] { return childrenOf(server.pid()).size() == 1; })) << "no stalling read ran";
       },
       [&](const std::string& token, const std::string& who) {
         const HttpAnswer read = on(token).post("/functions/v1/read-invoice",
                                                readBody(c1, sampleInvoice("english-sale.pdf")));
         if (who == "outsider") {
           EXPECT_EQ(read.json().value("error", ""),
                     "Your firm's documents have their share of the reading service; try again when one is done");
         }
         return read.status;
       },
       [&] {
         EXPECT_EQ(on(firmA.accessToken())
                       .post("/functions/v1/read-invoice",
                             readBody(firmA.companies.at(0), sampleInvoice("english-sale.pdf")))
                       .status,
                   200);
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    c.before();
    for (const std::string& who : c.refused) {
      const int status = c.act(tokenOf(who), who);
      EXPECT_TRUE(status == 403 || status == 503) << who << ": " << status;
    }
    c.untouched();
    EXPECT_EQ(c.act(firmC.accessToken(), "member"), 200);
  }
  EXPECT_EQ(stalled.answered(), 0u) << "the stalling read ended before the others were served";
  const std::vector<HttpAnswer> ended = stalled.end();
  ASSERT_EQ(ended.size(), 1u);
  EXPECT_EQ(ended[0].status, 422) << ended[0].body;

  // The owner login was removed by the firm; C1 goes on for its accountant and
  // the server answers every firm.
  EXPECT_EQ(signInStatus(ownerEmail, ownerPassword), 400);
  EXPECT_EQ(invitationStatus(colleagueInvite), "revoked");
  EXPECT_EQ(on(outsider.accessToken()).get("/rest/v1/companies?select=id&id=eq." + c1).json().size(), 1u);
  EXPECT_EQ(on(firmA.accessToken()).get("/rest/v1/companies?select=id").status, 200);
  EXPECT_EQ(on("forged.token.here").get("/rest/v1/companies?select=id").status, 401);
}

// The two attacks on the reading places as they were made: firm B's
// accountant, invited to C1, reads a stalling file there while B1's owner
// login reads one in B1; and the accountant alone stalls C1. Neither takes
// more than firm B's share: a third firm and C's own member read meanwhile.
TEST_F(InvitedOutsider, HisStallingReadsTakeOnlyHisOwnFirmsShare) {
  auto& backend = TestBackend::get();
  const std::string b1Owner = firmB.userId + "-owner@test.vantorel";
  ASSERT_EQ(on(firmB.accessToken())
                .post("/functions/v1/client-access", Json{{"action", "set"},
                                                          {"company_id", firmB.companies.at(0)},
                                                          {"email", b1Owner},
                                                          {"password", "b1-secret"}})
                .status,
            200);
  const std::string b1OwnerToken = backend.signIn(b1Owner, "b1-secret").at("access_token").get<std::string>();
  const std::string stall = nestedFormsPdf(1, 9);
  const auto readsNow = [&](const Member& reader, const std::string& company) {
    return on(reader.accessToken())
        .post("/functions/v1/read-invoice", readBody(company, sampleInvoice("english-sale.pdf")))
        .status;
  };

  for (const bool withOwnerLogin : {true, false}) {
    SCOPED_TRACE(withOwnerLogin ? "accountant and his firm's owner login" : "the accountant alone");
    HeldReads stalls(server);
    stalls.send(firmB.accessToken(), readBody(firmC.companies.at(0), stall));
    if (withOwnerLogin) stalls.send(b1OwnerToken, readBody(firmB.companies.at(0), stall));
    const std::size_t refused = withOwnerLogin ? 1 : 0;
    // One of them reads, and the firm's other one is turned away.
    ASSERT_TRUE(eventually([&] { return childrenOf(server.pid()).size() == 1 && stalls.answered() == refused; }))
        << "no stalling read ran, or more than the firm's share did";

    EXPECT_EQ(readsNow(firmA, firmA.companies.at(0)), 200);
    EXPECT_EQ(readsNow(firmC, firmC.companies.at(1)), 200);
    EXPECT_EQ(stalls.answered(), refused) << "the stalling read ended before the others were served";
    std::multiset<int> statuses;
    for (const HttpAnswer& answer : stalls.end()) {
      statuses.insert(answer.status);
      if (answer.status == 503) {
        EXPECT_EQ(answer.json().value("error", ""),
                  "Your firm's documents have their share of the reading service; try again when one is done");
      }
    }
    EXPECT_EQ(statuses, (withOwnerLogin ? std::multiset<int>{422, 503} : std::multiset<int>{422}));
  }
  EXPECT_EQ(readsNow(firmA, firmA.companies.at(0)), 200);
}

}  // namespace vts::test
