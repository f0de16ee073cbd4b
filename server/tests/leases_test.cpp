/*
 * Exercises rent contracts through the HTTP API as a client would, against the shared test
 * backend. The fixture stores one lease of a new member before each test; a test then writes by
 * upsert, by patch or by the rent_mark_posted call and reads the row back to see what the write
 * left. Two rules run through it: the posted month moves only forward, and a refused call or row
 * changes nothing. Refusals are judged by status and message, and the stored row is read again
 * afterwards.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "support/test_backend.h"

namespace vts::test {

namespace {

// Falls back to the whole body when the answer is no object with a message, so a failed comparison
// prints what the server really sent.
std::string messageOf(const HttpAnswer& answer) {
  const Json error = answer.json();
  return error.is_object() && error.contains("message") ? error.at("message").get<std::string>() : answer.body;
}

// A member's lease of 450 a month, posted through February 2026.
class Leases : public ::testing::Test {
 protected:
  void SetUp() override {
    member_ = TestBackend::get().newMember(1);
    api_ = std::make_unique<ApiClient>(TestBackend::get().api(member_));
    // The id is built from the user's id, so leases of different members in the shared database do
    // not collide.
    lease_ = member_.userId + "-lease";
    ASSERT_EQ(api_->upsert("rent_contracts", row()).status, 201);
  }

  // Builds a new value on each call, so a test may alter its copy freely. Since posted_through is
  // fixed at February, sending row() after a month was marked plays the part of a client that
  // saves stale data.
  Json row() const {
    return Json{{"id", lease_},          {"company_id", member_.companies.at(0)},
                {"partner_id", ""},      {"partner_name", "Agron Berisha"},
                {"description", "Lokali"}, {"monthly_rent", 450},
                {"withholds", true},     {"account", "5300"},
                {"starts_on", "2026-01-01"}, {"ends_on", nullptr},
                {"posted_through", "2026-02-01"}, {"is_active", true}};
  }

  // Reads the columns that the tests change, as a list: one object when the lease is visible to
  // the member, an empty list when it is not. The whole answer can be compared, so a stray change
  // in one of these columns shows up.
  Json stored() const {
    return api_->get("/rest/v1/rent_contracts?select=monthly_rent,account,starts_on,posted_through&id=eq." + lease_)
        .json();
  }

  // Needs a visible lease with a month: at(0) fails on an empty list and get<std::string>() throws
  // on null, so a lost month ends the test as an error.
  std::string postedThrough() const { return stored().at(0).at("posted_through").get<std::string>(); }

  Member member_;
  std::unique_ptr<ApiClient> api_;
  std::string lease_;
};

TEST_F(Leases, TheRunMovesTheMonthAloneAndNoWriteMovesItBack) {
  // A colleague's edit of the rent made after the run read its list stays.
  Json edited = row();
  // The edit still carries February as its month. After April is marked, the new rent and account
  // must remain and posted_through alone may differ.
  edited["monthly_rent"] = 500;
  edited["account"] = "5310";
  ASSERT_EQ(api_->upsert("rent_contracts", edited).status, 201);
  auto marked = api_->rpc("rent_mark_posted", Json{{"p_leases", {lease_}}, {"p_month", "2026-04-01"}});
  ASSERT_EQ(marked.status, 200) << marked.body;
  EXPECT_EQ(stored(), Json::array({Json{{"monthly_rent", 500},
                                        {"account", "5310"},
                                        {"starts_on", "2026-01-01"},
                                        {"posted_through", "2026-04-01"}}}));

  // Marking an earlier month (a skipped March), saving the lease as read
  // before the run, or saving it without a month keeps April.
  ASSERT_EQ(api_->rpc("rent_mark_posted", Json{{"p_leases", {lease_}}, {"p_month", "2026-03-01"}}).status, 200);
  // March was answered with 200 although it lies before April: marking an earlier month succeeds
  // and leaves the later date in place.
  EXPECT_EQ(postedThrough(), "2026-04-01");
  ASSERT_EQ(api_->upsert("rent_contracts", row()).status, 201);
  EXPECT_EQ(postedThrough(), "2026-04-01");
  Json fresh = row();
  // A null month in a saved lease does not clear the stored one either, so April is expected a
  // third time.
  fresh["posted_through"] = nullptr;
  ASSERT_EQ(api_->upsert("rent_contracts", fresh).status, 201);
  EXPECT_EQ(postedThrough(), "2026-04-01");
}

// Sends calls that differ from a valid one in the caller or in one argument, then rows with one
// bad column, and finally compares the lease with the snapshot taken before the first call.
// Nothing between the snapshot and that comparison may succeed in changing the lease, or the last
// checks would blame the wrong step.
TEST_F(Leases, HostileCallsAndRowsAreRefusedAndChangeNothing) {
  auto& backend = TestBackend::get();
  const Member other = backend.newMember(1);
  const ApiClient otherApi = backend.api(other);
  const ApiClient noKey(backend.port(), "", member_.accessToken());
  // A real token with one character added, so only the token's integrity can be the reason for the
  // refusal.
  const ApiClient forged = backend.api(member_.accessToken() + "x");
  const ApiClient anonymous = backend.api();
  const Json april{{"p_leases", {lease_}}, {"p_month", "2026-04-01"}};
  // Each of these two helpers varies one argument and keeps the other valid, so a refusal can be
  // put down to the varied value.
  const auto month = [&](const Json& value) { return Json{{"p_leases", {lease_}}, {"p_month", value}}; };
  const auto leases = [&](const Json& value) { return Json{{"p_leases", value}, {"p_month", "2026-04-01"}}; };
  // The other firm's lease, to be marked beside the caller's own.
  const std::string theirs = other.userId + "-lease";
  Json theirRow = row();
  theirRow["id"] = theirs;
  theirRow["company_id"] = other.companies.at(0);
  ASSERT_EQ(otherApi.upsert("rent_contracts", theirRow).status, 201);
  Json manyIds = Json::array();
  // One more than the 10000 that the refusal message names as the limit. Each entry is the
  // caller's own lease, so no unknown id is involved.
  for (int i = 0; i < 10001; ++i) manyIds.push_back(lease_);
  // The client is held by plain pointer; the clients are declared before the list and so outlive
  // it.
  struct Case {
    const char* what;
    const ApiClient* api;
    Json arguments;
  };
  const std::vector<Case> refused = {
      {"another firm", &otherApi, april},
      {"no key", &noKey, april},
      {"a forged token", &forged, april},
      {"no session", &anonymous, april},
      {"an unknown lease", api_.get(), leases({lease_, lease_ + "-gone"})},
      {"another firm's lease beside one's own", api_.get(), leases({lease_, theirs})},
      {"another firm marking both", &otherApi, leases({lease_, theirs})},
      {"an empty list", api_.get(), leases(Json::array())},
      {"a lease, not a list", api_.get(), leases(lease_)},
      {"a number in the list", api_.get(), leases({lease_, 7})},
      {"a null in the list", api_.get(), leases({lease_, nullptr})},
      {"an object", api_.get(), leases(Json{{"id", lease_}})},
      {"no leases", api_.get(), Json{{"p_month", "2026-04-01"}}},
      {"10,001 leases", api_.get(), leases(manyIds)},
      {"the former single lease", api_.get(), Json{{"p_lease", lease_}, {"p_month", "2026-04-01"}}},
      {"a day that is not the first", api_.get(), month("2026-04-15")},
      {"month 13", api_.get(), month("2026-13-01")},
      {"no date", api_.get(), month("April")},
      {"year zero", api_.get(), month("0000-01-01")},
      {"null", api_.get(), month(nullptr)},
      {"a number", api_.get(), month(202604)},
      {"no month", api_.get(), Json{{"p_leases", {lease_}}}},
      {"a huge month", api_.get(), month(std::string(100000, '1'))},
  };
  const Json before = stored();
  for (const Case& c : refused) {
    const auto answer = c.api->rpc("rent_mark_posted", c.arguments);
    // The status must lie from 400 to 499. A 500 would mean that the input got as far as an
    // unexpected failure in the server, which counts as a failed test even though the call was
    // refused.
    EXPECT_GE(answer.status, 400) << c.what << ": " << answer.body;
    EXPECT_LT(answer.status, 500) << c.what << ": " << answer.body;
    const Json error = answer.json();
    EXPECT_TRUE(error.is_object() && error.contains("message")) << c.what << ": " << answer.body;
  }
  // The exact texts tell three refusals apart: the form of the month, the right to the leases and
  // the form of the list. A bare status check would not notice if one were reported as another.
  EXPECT_EQ(messageOf(api_->rpc("rent_mark_posted", month("2026-04-15"))),
            "the month is not the first day of a month as yyyy-mm-01");
  EXPECT_EQ(messageOf(api_->rpc("rent_mark_posted", leases({lease_, lease_ + "-gone"}))),
            "no lease that the caller may change");
  EXPECT_EQ(messageOf(api_->rpc("rent_mark_posted", leases(Json::array()))),
            "the leases are not a list of 1 to 10000 lease identifiers");
  // A list with one lease of each firm is refused as a whole. Neither caller could move this one
  // from February, and the comparison with the snapshot below shows the same for the member's own
  // lease.
  EXPECT_EQ(otherApi.get("/rest/v1/rent_contracts?select=posted_through&id=eq." + theirs).json(),
            Json::array({Json{{"posted_through", "2026-02-01"}}}));

  // Another firm neither reads nor writes the lease.
  EXPECT_EQ(otherApi.get("/rest/v1/rent_contracts?id=eq." + lease_).json(), Json::array());
  Json stolen = row();
  stolen["monthly_rent"] = 1;
  EXPECT_GE(otherApi.upsert("rent_contracts", stolen).status, 400);
  // The answer is not looked at here; what counts is that the rent is still 450 when the lease is
  // compared with the snapshot below.
  otherApi.patch("/rest/v1/rent_contracts?id=eq." + lease_, Json{{"monthly_rent", 1}});

  // Rows the application could not read are refused whole.
  const struct {
    const char* column;
    Json value;
  } unreadable[] = {
      {"monthly_rent", "a lot"}, {"monthly_rent", "NaN"}, {"monthly_rent", "Infinity"}, {"monthly_rent", true},
      {"starts_on", "2026-02-30"},
      {"ends_on", "2026-13-01"}, {"posted_through", "someday"},
  };
  for (const auto& bad : unreadable) {
    Json written = row();
    written[bad.column] = bad.value;
    // The account is changed along with the bad column as a marker: if a refused row were written
    // in part, stored() would show 9999 in place of 5300.
    written["account"] = "9999";
    EXPECT_EQ(api_->upsert("rent_contracts", written).status, 400) << bad.column << " " << bad.value.dump();
    // The same bad row under an unused id covers the insert as well as the update of an existing
    // lease.
    Json added = written;
    added["id"] = lease_ + "-new";
    EXPECT_EQ(api_->upsert("rent_contracts", added).status, 400) << bad.column << " " << bad.value.dump();
  }
  EXPECT_EQ(stored(), before);
  EXPECT_EQ(api_->get("/rest/v1/rent_contracts?id=eq." + lease_ + "-new").json(), Json::array());
  // After all the refused input the server must still be answering.
  EXPECT_EQ(httpGet(backend.port(), "/health").status, 200);
}

}  // namespace

}  // namespace vts::test

namespace vts::test {

// A rent below 0 or past what cents hold, an end before the start or a day
// out of the years 1900 to 9999 is refused naming the column; the lease
// stays as stored and the list still loads.
TEST_F(Leases, ANegativeRentOrAnEndBeforeTheStartIsRefused) {
  struct Case {
    const char* column;
    Json value;
  };
  // The values sit on or far past the limits: 2025-12-31 is one day before the start of
  // 2026-01-01, 1899-12-01 falls in the last year before the allowed range, and 1e308 is a finite
  // double, so it is the range and not the number format that refuses it.
  for (const Case& c : {Case{"monthly_rent", -450}, Case{"ends_on", "2025-12-31"}, Case{"monthly_rent", 1e308},
                        Case{"starts_on", "294000-01-01"}, Case{"ends_on", "infinity"},
                        Case{"posted_through", "1899-12-01"}}) {
    Json written = row();
    written[c.column] = c.value;
    const auto answer = api_->upsert("rent_contracts", written);
    EXPECT_EQ(answer.status, 400) << c.column << " " << answer.body;
    // Looks for table and column together, such as "rent_contracts.ends_on", so a refusal for some
    // other column does not pass.
    EXPECT_NE(messageOf(answer).find(std::string("rent_contracts.") + c.column), std::string::npos) << answer.body;
  }
  Json oneMonth = row();
  // The end may equal the start: with both on 2026-01-01 the lease is accepted, which fixes the
  // comparison as "before" and not "before or equal".
  oneMonth["ends_on"] = "2026-01-01";
  EXPECT_EQ(api_->upsert("rent_contracts", oneMonth).status, 201);
  const auto listed = api_->get("/rest/v1/rent_contracts?select=monthly_rent&id=eq." + lease_);
  ASSERT_EQ(listed.status, 200);
  EXPECT_EQ(listed.json(), Json::array({Json{{"monthly_rent", 450}}}));
}

}  // namespace vts::test
