/*
 * Drives the cashier PIN and document number calls through the HTTP API, then looks over a direct
 * database connection at what was stored. The fixture's own company makes the calls through api_,
 * and a second member with another company makes calls that must be refused. A PIN reaches the
 * server either as a digest in the cashier's row or in plain through pos_cashier_pin_set, and
 * pos_cashier_pin_check then answers true, false or an error status. Order matters inside a test,
 * because wrong tries add up and a check can change the stored digest.
 */
#include <gtest/gtest.h>

#include <future>
#include <set>

#include "db/connection.h"
#include "util/crypto.h"
#include "support/test_backend.h"

namespace vts::test {

namespace {

// Opens a new connection on each call, past the HTTP API, so a test can read tables and columns
// that the API blanks or refuses.
db::Connection owner() { return db::Connection(TestBackend::get().conninfo()); }

class PointOfSale : public OneCompanyTest {
 protected:
  void SetUp() override {
    OneCompanyTest::SetUp();
    stranger_ = TestBackend::get().newMember(1);
  }

  // Has one company of its own and no tie to company_, so a refusal of its calls shows that the
  // caller's firm is checked, not just the sign-in.
  Member stranger_;
};

}  // namespace

TEST_F(PointOfSale, PinsAreCheckedOnTheServerAndNeverReadBack) {
  const std::string cashier = "k-" + company_;
  // The cashier id is part of the hashed text, so the same PIN gives a different digest for each
  // cashier.
  const std::string digest =
      owner().exec("select encode(sha256(convert_to('quibmesh:' || $1 || ':' || '2468', 'UTF8')), 'hex')", {cashier})
          .text(0, 0);
  ASSERT_EQ(api_->upsert("pos_cashiers", Json::array({Json{{"id", cashier}, {"company_id", company_}, {"name", "Besa"},
                                                           {"pin_hash", digest}, {"is_active", true},
                                                           {"employee_id", nullptr}}}))
                .status / 100,
            2);
  const Json read = api_->get("/rest/v1/pos_cashiers?id=eq." + cashier).json();
  // The row comes back with an empty pin_hash. Writing that same row back must not wipe the PIN,
  // which the check for 2468 then proves.
  EXPECT_EQ(read.at(0).at("pin_hash"), "");
  // Written back without a digest, the PIN stays.
  ASSERT_EQ(api_->upsert("pos_cashiers", Json::array({read.at(0)})).status / 100, 2);
  EXPECT_EQ(api_->rpc("pos_cashier_pin_check", Json{{"p_cashier", cashier}, {"p_pin", "2468"}}).body, "true");
  EXPECT_GE(TestBackend::get().api(stranger_).rpc("pos_cashier_pin_check", Json{{"p_cashier", cashier}, {"p_pin", "2468"}}).status,
            400);
  // Tries 1000 to 1004, all wrong. These must come after the successful check, since after five
  // failures even the right PIN gets an error status instead of "true".
  for (int i = 0; i < 5; ++i)
    EXPECT_EQ(api_->rpc("pos_cashier_pin_check", Json{{"p_cashier", cashier}, {"p_pin", std::to_string(1000 + i)}}).body,
              "false");
  EXPECT_GE(api_->rpc("pos_cashier_pin_check", Json{{"p_cashier", cashier}, {"p_pin", "2468"}}).status, 400);
  // Searches the whole audited row as text, so the digest would be found under any column name.
  const auto log = owner().exec("select count(*) from public.audit_log where after::text like '%' || $1 || '%'", {digest});
  EXPECT_EQ(log.number(0, 0), 0);
}

TEST_F(PointOfSale, ANewPinIsSentOnceAndOnlyItsDigestIsKept) {
  const std::string cashier = "k-set-" + company_;
  const Json row{{"id", cashier}, {"company_id", company_}, {"name", "Drita"},
                 {"pin_hash", ""},   {"is_active", true},     {"employee_id", nullptr}};
  ASSERT_EQ(api_->upsert("pos_cashiers", Json::array({row})).status / 100, 2);
  // Setting and checking take the same two fields, so one object serves both calls.
  const Json pin{{"p_cashier", cashier}, {"p_pin", "1357"}};
  ASSERT_EQ(api_->rpc("pos_cashier_pin_set", pin).status / 100, 2);
  EXPECT_EQ(api_->rpc("pos_cashier_pin_check", pin).body, "true");
  EXPECT_EQ(api_->get("/rest/v1/pos_cashiers?id=eq." + cashier).json().at(0).at("pin_hash"), "");
  // Saving the row again (name changed, no digest) keeps the PIN.
  ASSERT_EQ(api_->upsert("pos_cashiers", Json::array({with(row, "name", "Drita B.")})).status / 100, 2);
  // The upsert before this sent an empty pin_hash again, so "true" here means that an empty digest
  // leaves the stored one alone.
  EXPECT_EQ(api_->rpc("pos_cashier_pin_check", pin).body, "true");

  // Another firm, no session, a forged token, no key: the PIN stays.
  const Json other{{"p_cashier", cashier}, {"p_pin", "0000"}};
  EXPECT_GE(TestBackend::get().api(stranger_).rpc("pos_cashier_pin_set", other).status, 400);
  EXPECT_GE(TestBackend::get().api().rpc("pos_cashier_pin_set", other).status, 400);
  // A forged token and an absent key must give exactly 401, while the two calls above may be
  // refused with any error status.
  EXPECT_EQ(TestBackend::get().api(member_.accessToken() + "x").rpc("pos_cashier_pin_set", other).status, 401);
  EXPECT_EQ(ApiClient(TestBackend::get().port(), "", member_.accessToken()).rpc("pos_cashier_pin_set", other).status,
            401);
  // Malformed PINs and cashiers.
  for (const Json& bad : {Json{{"p_cashier", cashier}, {"p_pin", "123"}}, Json{{"p_cashier", cashier}, {"p_pin", "12345"}},
                          Json{{"p_cashier", cashier}, {"p_pin", "12a4"}}, Json{{"p_cashier", cashier}, {"p_pin", nullptr}},
                          Json{{"p_cashier", cashier}, {"p_pin", std::string(100000, '1')}},
                          Json{{"p_cashier", "k-none"}, {"p_pin", "1234"}}, Json{{"p_pin", "1234"}}})
    EXPECT_GE(api_->rpc("pos_cashier_pin_set", bad).status, 400) << bad.dump().substr(0, 80);
  // The first PIN still matches, so none of the refused calls above replaced it, neither with 0000
  // nor with a malformed value.
  EXPECT_EQ(api_->rpc("pos_cashier_pin_check", pin).body, "true");
  // Nor is its digest written anywhere a client or the audit trail reads.
  const std::string digest =
      owner().exec("select encode(sha256(convert_to('quibmesh:' || $1 || ':' || '1357', 'UTF8')), 'hex')", {cashier})
          .text(0, 0);
  const auto log = owner().exec("select count(*) from public.audit_log where after::text like '%' || $1 || '%'", {digest});
  EXPECT_EQ(log.number(0, 0), 0);
}

// Digests follow the stored format, SHA-256 of "quibmesh:<cashier>:<PIN>".
// A cashier whose digest was made before with "arkatari:" still signs in,
// and that sign-in keeps the digest again in the format.
TEST_F(PointOfSale, PinDigestsFollowTheFormatAndEarlierOnesStillSignIn) {
  // Gives an empty string when the cashier has no digest row, so a comparison fails plainly
  // instead of reading a row that is not there.
  const auto stored = [](const std::string& cashier) {
    auto row = owner().exec("select pin_hash from pos.cashier_pins where cashier_id = $1", {cashier});
    return row.rows() > 0 ? row.text(0, 0) : std::string();
  };
  const std::string fresh = "k-fmt-" + company_;
  ASSERT_EQ(api_->upsert("pos_cashiers", Json{{"id", fresh}, {"company_id", company_}, {"name", "Arta"}}).status / 100, 2);
  ASSERT_EQ(api_->rpc("pos_cashier_pin_set", Json{{"p_cashier", fresh}, {"p_pin", "1357"}}).status / 100, 2);
  EXPECT_EQ(stored(fresh), sha256Hex("quibmesh:" + fresh + ":1357"));

  // The salt goes into the stored digest, which is made from PIN 2468 in every case; pin is what
  // the cashier then types, so 2469 stands for a wrong try.
  struct Case {
    const char* salt;
    const char* pin;
    bool signsIn;
  };
  int number = 0;
  for (const Case& c : {Case{"quibmesh:", "2468", true}, Case{"arkatari:", "2468", true},
                        Case{"arkatari:", "2469", false}, Case{"quibmesh:", "2469", false},
                        Case{"other123:", "2468", false}}) {
    // Each case gets its own cashier, k-salt1 to k-salt5, so neither digests nor failed tries
    // carry over from one case to the next.
    const std::string cashier = "k-salt" + std::to_string(++number) + "-" + company_;
    const std::string digest = sha256Hex(c.salt + cashier + ":2468");
    // Written as the row's digest, as the program's earlier builds did.
    ASSERT_EQ(api_->upsert("pos_cashiers", Json{{"id", cashier}, {"company_id", company_}, {"name", "Besa"},
                                                {"pin_hash", digest}})
                      .status / 100,
              2);
    const Json check{{"p_cashier", cashier}, {"p_pin", c.pin}};
    // The stranger asks first and gets 403 even with the right PIN, before the company's own check
    // can rewrite the digest.
    EXPECT_EQ(TestBackend::get().api(stranger_).rpc("pos_cashier_pin_check", check).status, 403) << c.salt;
    EXPECT_EQ(api_->rpc("pos_cashier_pin_check", check).body, c.signsIn ? "true" : "false") << c.salt << c.pin;
    // In case 2 the "arkatari:" digest is replaced by the "quibmesh:" one once 2468 matches. In
    // case 3 the typed 2469 fails, so the "arkatari:" digest stays as it was written.
    EXPECT_EQ(stored(cashier), c.signsIn ? sha256Hex("quibmesh:" + cashier + ":2468") : digest) << c.salt << c.pin;
    // With the right PIN, cases 3 and 4 now sign in after their one wrong try. Case 5 still fails,
    // because its prefix is not one the server accepts.
    EXPECT_EQ(api_->rpc("pos_cashier_pin_check", Json{{"p_cashier", cashier}, {"p_pin", "2468"}}).body,
              std::string(c.salt) == "other123:" ? "false" : "true")
        << c.salt << c.pin;
  }
  // SHA-256 of "quibmesh:k1:1234", as the server makes it.
  EXPECT_EQ(owner().exec("select pos.pin_digest(salt, 'k1', '1234') from pos.pin_salt").text(0, 0),
            "b7ba59b63c464c1e1cf0ecd8cc96ca60706bfdf9b79ad50a5479e0525ce8a7ca");
  EXPECT_EQ(TestBackend::get().api(stranger_).get("/rest/v1/companies?select=id").json().size(), 1u);
}

TEST_F(PointOfSale, ConcurrentNumbersNeverRepeat) {
  std::vector<std::future<std::string>> running;
  for (int i = 0; i < 8; ++i) {
    // The async policy forces real threads; a deferred call would run only inside get(), one after
    // another, and test no concurrency.
    running.push_back(std::async(std::launch::async, [this] {
      return api_->rpc("pos_number_next", Json{{"p_company", company_}, {"p_prefix", "KTH"}, {"p_year", 2026}}).body;
    }));
  }
  std::set<std::string> numbers;
  for (auto& number : running) numbers.insert(number.get());
  EXPECT_EQ(numbers.size(), 8u);
  // The body is a JSON string, so the quotes belong to the compared text. Eight calls on a new
  // counter must include number 1 and number 8.
  EXPECT_TRUE(numbers.count("\"KTH-2026-00001\"") && numbers.count("\"KTH-2026-00008\""));
  EXPECT_GE(TestBackend::get().api(stranger_).rpc("pos_number_next", Json{{"p_company", company_}, {"p_prefix", "KTH"},
                                                                          {"p_year", 2026}})
                .status,
            400);
  // A prefix with a quote and SQL text must be refused as bad input, with exactly 400.
  EXPECT_EQ(api_->rpc("pos_number_next", Json{{"p_company", company_}, {"p_prefix", "x'; drop"}, {"p_year", 2026}}).status,
            400);
}

}  // namespace vts::test
