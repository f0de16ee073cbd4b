/*
 * Checks how the server keeps tax agreements and period closings: which plans it refuses, which
 * firm can reach them, and how saved rows arrive over the realtime connection. The helpers build
 * rows that the tests spoil or send as they are. Writes go through the REST upsert, and stored()
 * reads back over REST to see whether a row was kept. The tests that listen open their connections
 * with listenTo() before writing, because silence or an event only proves something once the
 * subscription stands.
 */
#include <gtest/gtest.h>

#include <limits>
#include <memory>
#include <string>

#include "support/realtime_client.h"
#include "support/test_backend.h"

namespace vts::test {

namespace {

// Total and months follow from the instalment count, so a plan agrees with itself at any size: 601
// instalments of 10 make a total of 6010 over 600 months, the extra part being the down payment.
// With one instalment or none, months is 1 rather than 0.
Json agreement(const std::string& id, const std::string& company, int instalments) {
  Json plan = Json::array();
  for (int n = 0; n < instalments; ++n)
    plan.push_back(Json{{"n", n}, {"due", "2026-02-10"}, {"amount", 10}});
  return Json{{"id", id},           {"company_id", company},   {"signed_on", "2026-01-10"},
              {"first_due", "2026-02-10"}, {"total", 10.0 * instalments}, {"months", instalments - 1 > 0 ? instalments - 1 : 1},
              {"instalments", plan}, {"status", "active"}};
}

// The id is made of the company and the period, so two closings built for one company address the
// same row.
Json closing(const std::string& company) {
  return Json{{"id", company + ":2026-01"}, {"company_id", company}, {"period", "2026-01"},
              {"stage", "ready"},           {"books_done", true},    {"note", "checked"}};
}

// Sends the token before the join, so that the subscription is made as this member, and waits for
// an answer before returning, so that a caller's next write cannot run ahead of it. EXPECT_TRUE is
// used because the ASSERT macros need a function that returns void.
std::unique_ptr<RealtimeClient> listenTo(const Member& member, const std::string& table) {
  auto client = std::make_unique<RealtimeClient>(TestBackend::get().port(), TestBackend::kApiKey);
  client->send({{"type", "access_token"}, {"token", member.accessToken()}});
  client->send({{"type", "join"},
                {"channel", table},
                {"listeners", Json::array({Json{{"id", 1}, {"event", "*"}, {"schema", "public"}, {"table", table}}})}});
  auto joined = client->receive();
  EXPECT_TRUE(joined.has_value());
  return client;
}

class OfficeRecords : public OneCompanyTest {
 protected:
  // Looks the row up as the fixture's member, who can read the rows of company_. A foreign write
  // that slipped through would therefore show up here, even if its sender could not read it.
  bool stored(const std::string& table, const std::string& id) const {
    return !api_->get("/rest/v1/" + table + "?select=id&id=eq." + id).json().empty();
  }
};

}  // namespace

// Plans the application could never make are refused with a message naming
// what is wrong, before anything is stored; a plan of 600 monthly parts and
// a down payment still is.
TEST_F(OfficeRecords, AgreementPlansOutOfBoundsAreRefusedWithAClearMessage) {
  const std::string prefix = member_.userId + "-ta";
  Json lacking = agreement(prefix + "1", company_, 2);
  // Refusals count instalments from 1, so the part erased at index 1 must be reported as
  // instalments[2].
  lacking["instalments"][1].erase("amount");
  Json noNumber = agreement(prefix + "2", company_, 2);
  noNumber["instalments"][0].erase("n");
  Json tooManyMonths = agreement(prefix + "4", company_, 2);
  tooManyMonths["months"] = 601;
  Json infiniteTotal = agreement(prefix + "5", company_, 2);
  // JSON has no literal for infinity, so it can only arrive as a string.
  infiniteTotal["total"] = "Infinity";
  Json notObjects = agreement(prefix + "6", company_, 2);
  notObjects["instalments"] = Json::array({1, 2});
  // The plan of 10000 instalments also claims 9999 months, yet the message expected is the one
  // about instalments, so that limit has to be reported ahead of the months range. 602 is the
  // first count over the limit.
  const struct {
    Json row;
    const char* refusal;
  } cases[] = {
      {lacking, "tax_agreements.instalments[2].amount is missing"},
      {noNumber, "tax_agreements.instalments[1].n is missing"},
      {agreement(prefix + "3", company_, 10000), "tax_agreements.instalments has 10000 instalments; at most 601"},
      {agreement(prefix + "7", company_, 602), "at most 601"},
      {tooManyMonths, "tax_agreements.months is out of range"},
      {infiniteTotal, "tax_agreements.total is not a number"},
      {notObjects, "tax_agreements.instalments[1] is not an object"},
  };
  for (const auto& c : cases) {
    auto answer = api_->upsert("tax_agreements", c.row);
    EXPECT_EQ(answer.status, 400) << c.refusal << ": " << answer.body.substr(0, 300);
    // The refusal only has to occur somewhere in the message, which may say more around it.
    EXPECT_NE(answer.json().value("message", "").find(c.refusal), std::string::npos) << answer.body.substr(0, 300);
    EXPECT_FALSE(stored("tax_agreements", c.row["id"].get<std::string>())) << c.refusal;
  }
  // A total too large for a double arrives as no finite number either.
  Headers headers = api_->headers();
  headers.emplace_back("Content-Type", "application/json");
  // The body is written by hand because a Json number held as a double cannot carry 1e400; the
  // largest double is about 1.8e308.
  auto huge = httpRequest(TestBackend::get().port(), boost::beast::http::verb::post, "/rest/v1/tax_agreements", headers,
                            R"({"id":")" + prefix + R"(h","company_id":")" + company_ +
                                R"(","signed_on":"2026-01-10","first_due":"2026-02-10","total":1e400})");
  EXPECT_EQ(huge.status / 100, 4) << huge.body;
  EXPECT_FALSE(stored("tax_agreements", prefix + "h"));

  // The largest plan allowed, with exactly 601 instalments and 600 months, shows that the limits
  // above are inclusive.
  auto longest = api_->upsert("tax_agreements", agreement(prefix + "ok", company_, 601));
  EXPECT_EQ(longest.status, 201) << longest.body.substr(0, 300);
  EXPECT_TRUE(stored("tax_agreements", prefix + "ok"));
}

// Another firm can neither write agreements or closings for this company,
// nor read them, nor hear of them.
TEST_F(OfficeRecords, AnotherFirmsCompanyIsRefusedOnWriteAndNeverArrives) {
  auto& backend = TestBackend::get();
  const Member other = backend.newMember(1);
  const ApiClient otherApi = backend.api(other);
  auto otherHears = listenTo(other, "tax_agreements");
  auto otherHearsClosings = listenTo(other, "period_closings");

  // Both rows name the fixture's company but are sent by the other firm's member.
  for (const auto& [table, row] : {std::pair<std::string, Json>{"tax_agreements", agreement(other.userId + "-x", company_, 2)},
                                   std::pair<std::string, Json>{"period_closings", closing(company_)}}) {
    auto refused = otherApi.upsert(table, row);
    EXPECT_GE(refused.status, 400) << table << ": " << refused.body;
    EXPECT_FALSE(stored(table, row["id"].get<std::string>())) << table;
  }

  // These writes succeed while the other firm is already listening, which gives the silence
  // checked below its meaning.
  ASSERT_EQ(api_->upsert("tax_agreements", agreement(member_.userId + "-mine", company_, 3)).status, 201);
  ASSERT_EQ(api_->upsert("period_closings", closing(company_)).status, 201);
  // No company filter is needed here: the other firm has stored no agreement of its own, so its
  // whole list must be empty.
  EXPECT_EQ(otherApi.get("/rest/v1/tax_agreements?select=id").json(), Json::array());
  EXPECT_EQ(otherApi.get("/rest/v1/period_closings?select=id&company_id=eq." + company_).json(), Json::array());
  // Forged or missing credentials read nothing either.
  EXPECT_EQ(backend.api("forged.token.value").get("/rest/v1/period_closings?select=id").status, 401);
  EXPECT_NE(ApiClient(backend.port(), "", "").get("/rest/v1/tax_agreements?select=id").status, 200);

  // Waiting on the first listener also gives the second one time, so a shorter wait is enough
  // there.
  EXPECT_FALSE(otherHears->receive(std::chrono::milliseconds(400)).has_value());
  EXPECT_FALSE(otherHearsClosings->receive(std::chrono::milliseconds(100)).has_value());
  // Still serving.
  EXPECT_EQ(otherApi.get("/rest/v1/period_closings?select=id").status, 200);
}

// A closing saved in one session reaches another session of the same firm
// live with the saved record, and so does the tick that settles an agreement.
TEST_F(OfficeRecords, ASecondSessionOfTheFirmHearsClosingsAndSettlementsLive) {
  auto& backend = TestBackend::get();
  // The same user signed in a second time, so the listener's session differs from the one that
  // writes.
  Member second = member_;
  second.session = backend.signIn(member_.email, member_.password);
  auto closings = listenTo(second, "period_closings");
  auto agreements = listenTo(second, "tax_agreements");

  ASSERT_EQ(api_->upsert("period_closings", closing(company_)).status, 201);
  auto heard = closings->receive();
  ASSERT_TRUE(heard.has_value());
  EXPECT_EQ(heard->value("id", ""), company_ + ":2026-01");
  EXPECT_EQ(heard->at("record").value("stage", ""), "ready");
  EXPECT_EQ(heard->at("record").value("books_done", false), true);

  Json plan = agreement(member_.userId + "-live", company_, 2);
  ASSERT_EQ(api_->upsert("tax_agreements", plan).status, 201);
  // The event of the first save has to be taken off here; otherwise the receive() below would
  // return it, with the status still active.
  ASSERT_TRUE(agreements->receive().has_value());
  // The id is unchanged, so the second upsert updates the stored agreement instead of adding one.
  plan["instalments"][0]["paid_on"] = "2026-02-01";
  plan["instalments"][1]["paid_on"] = "2026-02-09";
  plan["status"] = "done";
  ASSERT_EQ(api_->upsert("tax_agreements", plan).status, 201);
  auto settled = agreements->receive();
  ASSERT_TRUE(settled.has_value());
  EXPECT_EQ(settled->at("record").value("status", ""), "done");
}

}  // namespace vts::test
