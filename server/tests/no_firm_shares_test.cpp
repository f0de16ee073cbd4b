#include <gtest/gtest.h>
#include <signal.h>

#include <algorithm>
#include <chrono>
#include <functional>
#include <future>
#include <string>
#include <vector>

#include "support/crafted_pdfs.h"
#include "support/eventually.h"
#include "support/fake_model.h"
#include "support/holding_model.h"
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

Json question(const std::string& text, const std::string& company = {}) {
  Json body{{"messages", Json::array({Json{{"role", "user"},
                                           {"content", Json::array({Json{{"type", "text"}, {"text", text}}})}}})},
            {"selected_client", ""}};
  if (!company.empty()) body["company_id"] = company;
  return body;
}

bool answered(std::future<HttpAnswer>& answer) {
  return answer.wait_for(std::chrono::seconds(0)) == std::future_status::ready;
}

// An account of no firm, signed in (as a plain confirmed sign-up is).
Member noFirmUser(const std::string& email) {
  auto& backend = TestBackend::get();
  Member user;
  user.email = email;
  user.password = "no-firm-secret";
  user.userId = backend.admin({"create-user", user.email, user.password, "No firm"});
  if (!user.userId.empty() && user.userId.back() == '\n') user.userId.pop_back();
  user.session = backend.signIn(user.email, user.password);
  return user;
}

std::string tokenOf(const Json& session) { return session.at("access_token").get<std::string>(); }

// A server of the test's own with two reading places and four of the
// model's. Neither a read nor a question ends by itself while a test runs:
// a stalling read's reader is stopped until the test kills it, and the
// model holds the questions that ask it to until the test releases them.
class NoFirmShares : public ::testing::Test {
 protected:
  ApiClient on(const std::string& token) const { return ApiClient(server.port(), TestBackend::kApiKey, token); }

  // `firm`'s member makes `email` the owner login of its `company`.
  int setOwnerLogin(const Member& firm, const std::string& company, const std::string& email) const {
    return on(firm.accessToken())
        .post("/functions/v1/client-access",
              Json{{"action", "set"}, {"company_id", company}, {"email", email}, {"password", "owner-secret"}})
        .status;
  }

  // A read of a file that takes far longer than any test: it either takes a
  // place, and its reader is then stopped until `release`, or is answered.
  void stallRead(const std::string& token, const std::string& company) {
    const std::size_t before = stopped_.size();
    stalls_.push_back(std::async(std::launch::async, [this, token, company] {
      return on(token).post("/functions/v1/read-invoice", readBody(company, nestedFormsPdf(1, 9)));
    }));
    std::future<HttpAnswer>& stall = stalls_.back();
    ASSERT_TRUE(eventually([&] { return answered(stall) || childrenOf(server.pid()).size() > before; }))
        << "the read neither began nor was answered";
    for (const pid_t child : childrenOf(server.pid())) {
      if (std::find(stopped_.begin(), stopped_.end(), child) != stopped_.end()) continue;
      ::kill(child, SIGSTOP);
      stopped_.push_back(child);
    }
  }

  // A question the model holds until `release`, once it has a place; or it
  // is answered at once.
  void stallQuestion(const std::string& token, const std::string& company) {
    const std::size_t before = model.held();
    stalls_.push_back(std::async(std::launch::async, [this, token, company] {
      return on(token).post("/functions/v1/assistant", question(HoldingModel::kHold, company));
    }));
    std::future<HttpAnswer>& stall = stalls_.back();
    ASSERT_TRUE(eventually([&] { return answered(stall) || model.held() > before; }))
        << "the question neither reached the model nor was answered";
  }

  // Ends every stalling read and question; their answers, in the order made.
  std::vector<HttpAnswer> release() {
    for (const pid_t reader : stopped_) ::kill(reader, SIGKILL);
    stopped_.clear();
    model.release();
    std::vector<HttpAnswer> answers;
    for (auto& stall : stalls_) answers.push_back(stall.get());
    stalls_.clear();
    return answers;
  }

  HoldingModel model;
  const ServerProcess server{TestBackend::get().serverEnvironment({{"VANTOREL_READ_INVOICE_SECONDS", "900"},
                                                                   {"VANTOREL_READ_INVOICE_SLOTS", "2"},
                                                                   {"VANTOREL_READ_INVOICE_QUOTA", "100"},
                                                                   {"VANTOREL_ASSISTANT", "model"},
                                                                   {"VANTOREL_ASSISTANT_MODEL_URL", model.url()},
                                                                   {"VANTOREL_ASSISTANT_MODEL_KEY_FILE", modelKeyFile("k")},
                                                                   {"VANTOREL_ASSISTANT_MODEL_SLOTS", "4"},
                                                                   {"VANTOREL_ASSISTANT_MODEL_SECONDS", "900"},
                                                                   {"VANTOREL_ASSISTANT_QUOTA", "100"},
                                                                   {"VANTOREL_WORKERS", "8"}})};
  const Member firmA = TestBackend::get().newMember(1);
  const Member firmC = TestBackend::get().newMember(5);

 private:
  std::vector<std::future<HttpAnswer>> stalls_;
  std::vector<pid_t> stopped_;
};

}  // namespace

// One party opens many addresses of no firm and has each hold what it can
// of the reading places and the model's. However many they are, they take
// at most the share of the firm whose company they work on, or together one
// small pool, and firm A's read and question are answered meanwhile.
TEST_F(NoFirmShares, AddressesOfNoFirmNeverTakeTheFirmsPlaces) {
  auto& backend = TestBackend::get();
  const std::string& c1 = firmC.companies.at(0);
  const std::string& c2 = firmC.companies.at(1);
  const std::string& a1 = firmA.companies.at(0);
  const auto address = [&](const std::string& name) { return firmC.userId + "-" + name + "@test.vantorel"; };
  enum Kind { read, ask };
  struct Stall {
    std::string token;
    Kind kind;
    std::string company;  // what it reads or asks about; "" for a question about none
    int status;           // its answer: 422 or 200 once released if it held a place
  };
  struct Case {
    std::string name;
    std::function<std::vector<Stall>()> attack;
  };
  const std::vector<Case> cases = {
      // Firm C invites addresses of no firm it controls to its companies and
      // its member asks too: they all take C's share, whether or not they
      // name the company they ask about. One invited by two firms asks on
      // the pool.
      {"invited addresses of no firm",
       [&] {
         const Member x = noFirmUser(address("invited-x"));
         const Member y = noFirmUser(address("invited-y"));
         const Member z = noFirmUser(address("invited-z"));
         const Member firmD = backend.newMember(1);
         inviteAndAccept(firmC, c1, x);
         inviteAndAccept(firmC, c2, y);
         inviteAndAccept(firmC, c1, z);
         inviteAndAccept(firmD, firmD.companies.at(0), z);
         return std::vector<Stall>{{x.accessToken(), read, c1, 422},
                                   {y.accessToken(), read, c2, 503},
                                   {firmC.accessToken(), ask, "", 200},
                                   {firmC.accessToken(), ask, c2, 200},
                                   {x.accessToken(), ask, c1, 503},
                                   {y.accessToken(), ask, "", 503},
                                   {z.accessToken(), ask, "", 200},
                                   {y.accessToken(), read, a1, 403},
                                   {x.accessToken(), ask, a1, 403}};
       }},
      // Three plain sign-ups of no firm: one pool among them.
      {"plain sign-ups",
       [&] {
         std::vector<Stall> stalls;
         for (const char* name : {"plain-1", "plain-2", "plain-3"}) {
           const std::string token = noFirmUser(address(name)).accessToken();
           stalls.push_back({token, ask, "", stalls.empty() ? 200 : 503});
           if (stalls.size() == 1) stalls.push_back({token, ask, "", 503});
           stalls.push_back({token, read, a1, 403});
         }
         return stalls;
       }},
      // Firm C sets owner logins on three of its companies, signs them in and
      // deletes the companies: the sessions they held are refused, and signed
      // in again they are of no firm, one pool among them.
      {"owner logins of deleted companies",
       [&] {
         std::vector<Stall> stalls;
         std::vector<std::string> owners;
         for (std::size_t i = 2; i < 5; ++i) {
           const std::string& company = firmC.companies.at(i);
           owners.push_back(address("owner-" + std::to_string(i)));
           EXPECT_EQ(setOwnerLogin(firmC, company, owners.back()), 200);
           const std::string held = tokenOf(backend.signIn(owners.back(), "owner-secret"));
           EXPECT_EQ(on(held).get("/rest/v1/companies?select=id").json().size(), 1u);
           EXPECT_EQ(on(firmC.accessToken()).rpc("delete_company", Json{{"p_id", company}}).status, 200);
           EXPECT_TRUE(eventually([&] { return on(held).get("/rest/v1/companies?select=id").status == 401; }))
               << "the deleted company's owner login still works";
           stalls.push_back({held, ask, "", 401});
           stalls.push_back({held, read, company, 401});
         }
         for (const std::string& owner : owners) {
           const std::string again = tokenOf(backend.signIn(owner, "owner-secret"));
           stalls.push_back({again, ask, "", owner == owners.front() ? 200 : 503});
         }
         return stalls;
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const std::vector<Stall> stalls = c.attack();
    std::size_t reading = 0;
    std::size_t asking = 0;
    for (const Stall& stall : stalls) {
      if (stall.kind == read) stallRead(stall.token, stall.company);
      if (stall.kind == ask) stallQuestion(stall.token, stall.company);
      if (stall.kind == read && stall.status == 422) ++reading;
      if (stall.kind == ask && stall.status == 200) ++asking;
    }
    EXPECT_EQ(childrenOf(server.pid()).size(), reading);
    EXPECT_EQ(model.held(), asking);

    const HttpAnswer read = on(firmA.accessToken())
                                .post("/functions/v1/read-invoice", readBody(a1, sampleInvoice("english-sale.pdf")));
    EXPECT_EQ(read.status, 200) << read.body;
    const HttpAnswer asked = on(firmA.accessToken()).post("/functions/v1/assistant", question("x", a1));
    EXPECT_EQ(asked.status, 200) << asked.body;
    // The attackers held their places all along.
    EXPECT_EQ(childrenOf(server.pid()).size(), reading);
    EXPECT_EQ(model.held(), asking);

    const std::vector<HttpAnswer> answers = release();
    for (std::size_t i = 0; i < answers.size(); ++i) {
      EXPECT_EQ(answers[i].status, stalls[i].status) << "stall " << i << ": " << answers[i].body;
    }
  }
  EXPECT_EQ(on(firmA.accessToken()).post("/functions/v1/read-invoice",
                                         readBody(a1, sampleInvoice("english-sale.pdf"))).status,
            200);
  EXPECT_EQ(on(firmC.accessToken()).get("/rest/v1/companies?select=id").json().size(), 2u);
  EXPECT_EQ(on("forged.token.here").post("/functions/v1/assistant", question("x")).status, 401);
  for (const Json& company : {Json(5), Json(std::string(201, 'c'))}) {
    Json body = question("x");
    body["company_id"] = company;
    EXPECT_EQ(on(firmA.accessToken()).post("/functions/v1/assistant", body).status, 400) << company.dump();
  }
}

// A company's deletion ends the sessions of its owner login, whose only
// standing was that company, and no one else's: not another company's owner
// login, not an accountant invited from another firm, not the firm's member.
TEST_F(NoFirmShares, DeletingACompanyEndsItsOwnerLoginsSessions) {
  auto& backend = TestBackend::get();
  const std::string& c1 = firmC.companies.at(0);
  const std::string& c2 = firmC.companies.at(1);
  const Member firmB = backend.newMember(1);
  inviteAndAccept(firmC, c1, firmB);
  const std::string owner1 = firmC.userId + "-owner-1@test.vantorel";
  const std::string owner2 = firmC.userId + "-owner-2@test.vantorel";
  ASSERT_EQ(setOwnerLogin(firmC, c1, owner1), 200);
  ASSERT_EQ(setOwnerLogin(firmC, c2, owner2), 200);
  const Json session1 = backend.signIn(owner1, "owner-secret");
  const Json session2 = backend.signIn(owner2, "owner-secret");
  const auto companiesSeen = [&](const std::string& token) {
    return on(token).get("/rest/v1/companies?select=id");
  };
  ASSERT_EQ(companiesSeen(tokenOf(session1)).json().size(), 1u);

  // Neither the owner login nor the invited accountant may delete it.
  EXPECT_EQ(on(tokenOf(session1)).rpc("delete_company", Json{{"p_id", c1}}).status, 403);
  EXPECT_EQ(on(firmB.accessToken()).rpc("delete_company", Json{{"p_id", c1}}).status, 403);
  EXPECT_EQ(companiesSeen(tokenOf(session1)).status, 200);

  ASSERT_EQ(on(firmC.accessToken()).rpc("delete_company", Json{{"p_id", c1}}).status, 200);
  EXPECT_TRUE(eventually([&] { return companiesSeen(tokenOf(session1)).status == 401; }))
      << "the owner login of the deleted company still works";
  EXPECT_EQ(on(tokenOf(session1)).post("/functions/v1/assistant", question("x")).status, 401);
  EXPECT_NE(on("")
                .post("/auth/v1/token?grant_type=refresh_token", Json{{"refresh_token", session1.at("refresh_token")}})
                .status,
            200);

  EXPECT_EQ(companiesSeen(tokenOf(session2)).json().size(), 1u);
  EXPECT_EQ(companiesSeen(firmB.accessToken()).json().size(), 1u);  // his own firm's company
  EXPECT_EQ(companiesSeen(firmC.accessToken()).json().size(), 4u);
  EXPECT_EQ(companiesSeen(firmA.accessToken()).status, 200);
}

}  // namespace vts::test
