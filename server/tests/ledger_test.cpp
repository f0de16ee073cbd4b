/*
 * Checks how journal entries and account mappings are stored through the HTTP API. Each test gets
 * a new member with one company, builds rows with line() and entry(), upserts them and reads them
 * back with stored(). Accepted rows must return exactly as written, while refused ones must leave
 * no trace: a new entry stays absent and an existing one keeps its last balanced form. The last
 * test also checks that another firm can neither read nor write these rows.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/test_backend.h"

namespace vts::test {

namespace {

// The amounts are Json and not double, so a case can pass text such as "5" where a number belongs.
// An omitted partner is written as null.
Json line(const std::string& account, const Json& debit, const Json& credit, const Json& partner = nullptr) {
  return Json{{"account", account}, {"debit", debit}, {"credit", credit}, {"description", ""}, {"partner_id", partner}};
}

// A member's company and a journal row in the form the client writes it.
class LedgerTables : public ::testing::Test {
 protected:
  void SetUp() override {
    member_ = TestBackend::get().newMember(1);
    api_ = std::make_unique<ApiClient>(TestBackend::get().api(member_));
    company_ = member_.companies.at(0);
  }

  // Lists the columns in the order in which the read-back is compared as text, so adding or moving
  // a key here changes what the tests expect of the server. The lines are passed through
  // unchecked, which lets a case send something that is no list.
  Json entry(const std::string& id, const Json& lines) const {
    return Json{{"id", id},
                {"company_id", company_},
                {"date", "2024-03-01"},
                {"description", "Shitja"},
                {"source", "saleInvoice"},
                {"source_id", "inv-1"},
                {"number", 0},
                {"lines", lines}};
  }

  // Asks for all columns, so a column that the server adds, drops or renames is seen by the text
  // comparisons. An unknown id gives an empty list with status 200, which is how the tests see
  // that nothing was stored.
  Json stored(const std::string& id) const {
    auto read = api_->get("/rest/v1/journal_entries?select=*&id=eq." + id);
    EXPECT_EQ(read.status, 200) << read.body;
    return read.json();
  }

  Member member_;
  std::unique_ptr<ApiClient> api_;
  std::string company_;
};

}  // namespace

TEST_F(LedgerTables, AJournalRowKeepsEveryColumnAndItsLinesAsWritten) {
  const std::string id = "je-inv-" + member_.userId;
  const Json row =
      entry(id, Json::array({line("1200", 120.0, 0.0, "p-1"), line("2100", 0.0, 20.0), line("7000", 0.0, 100.0)}));
  auto written = api_->upsert("journal_entries", row);
  ASSERT_EQ(written.status, 201) << written.body;
  const Json rows = stored(id);
  ASSERT_EQ(rows.size(), 1u);
  // Comparing the texts is stricter than comparing the values: 120 and 120.0 are equal as Json
  // numbers, but their dumps differ, so an amount must also come back in the form in which it was
  // sent.
  EXPECT_EQ(rows[0].dump(), row.dump());
}

// Only entries the application can read back, in whole cents and balanced,
// are stored; anything else is refused with a message naming the fault.
TEST_F(LedgerTables, AnEntryIsStoredOnlyWhenReadableInWholeCentsAndBalanced) {
  // One entry with its expected outcome. The source comes last with a default, so only the cases
  // that are about the source need to name one.
  struct Case {
    const char* what;
    Json lines;
    std::string refusal;  // "" when stored
    std::string source = "saleInvoice";
  };
  // In a refusal, % stands for the entry's id, which is known only in the loop. Some amounts in
  // cents: 100.004 is 10000.4 and 1.005 is 100.5, neither of them whole. 2^53 cents are
  // 90071992547409.92, so 90071992547409 lies 92 cents below the limit and 90071992547410 lies 8
  // cents above it; both of those entries balance, leaving the size as the one difference.
  const std::vector<Case> cases = {
      {"equal", Json::array({line("1000", 100.0, 0.0), line("7000", 0.0, 100.0)}), ""},
      {"no lines", Json::array(), ""},
      {"integers and missing sides",
       Json::array({{{"account", "1000"}, {"debit", 5}}, {{"account", "7000"}, {"credit", 5}}}), ""},
      // 0.1 + 0.2 as a double: whole cents within a millionth.
      {"a double's last digits", Json::array({line("1000", 0.1 + 0.2, 0.0), line("7000", 0.0, 0.3)}), ""},
      {"a year close", Json::array({line("1000", 1.0, 0.0), line("3400", 0.0, 1.0)}), "", "yearClose"},
      {"a tenth of a cent", Json::array({line("1000", 100.004, 0.0), line("7000", 0.0, 100.0)}),
       "The debit of line 1 of journal entry % is not a whole number of cents"},
      {"half a cent on the credit", Json::array({line("1000", 1.0, 0.0), line("7000", 0.0, 1.005)}),
       "The credit of line 2 of journal entry % is not a whole number of cents"},
      {"a cent apart", Json::array({line("1000", 100.0, 0.0), line("7000", 0.0, 99.99)}),
       "Journal entry % is not balanced: debit 100.00 and credit 99.99 differ"},
      {"one side only", Json::array({line("1000", 5.0, 0.0)}), "Journal entry % is not balanced"},
      {"an amount as text", Json::array({line("1000", "5", 0.0), line("7000", 0.0, 5.0)}),
       "The debit of line 1 of journal entry % is not a number"},
      {"a line that is not an object", Json::array({line("1000", 5.0, 0.0), 5}),
       "Line 2 of journal entry % is not an object"},
      {"a line without an account", Json::array({{{"debit", 5}}, line("7000", 0.0, 5.0)}),
       "Line 1 of journal entry % has no account"},
      {"an empty account", Json::array({line("", 5.0, 0.0), line("7000", 0.0, 5.0)}),
       "Line 1 of journal entry % has no account"},
      {"a partner that is not text", Json::array({line("1000", 5.0, 0.0, 7), line("7000", 0.0, 5.0)}),
       "Line 1 of journal entry % has a description or partner that is not text"},
      {"lines that are not a list", Json{{"account", "1000"}}, "The lines of journal entry % are not a list"},
      {"an unknown source", Json::array(), "Journal entry % has an unknown source \"import\"", "import"},
      // 2^53 cents is the last amount a double holds to the cent.
      {"just under 2^53 cents", Json::array({line("1000", 90071992547409, 0.0), line("7000", 0.0, 90071992547409)}),
       ""},
      {"beyond 2^53 cents", Json::array({line("1000", 90071992547410, 0.0), line("7000", 0.0, 90071992547410)}),
       "The debit of line 1 of journal entry % is beyond the amounts the application holds exactly"},
  };
  int number = 0;
  for (const auto& c : cases) {
    // A separate id for each case: an upsert would otherwise replace the entry of an earlier case,
    // and a refused one could not be told from an old one by reading the id.
    const std::string id = member_.userId + "-e" + std::to_string(++number);
    Json row = entry(id, c.lines);
    row["source"] = c.source;
    auto answer = api_->upsert("journal_entries", row);
    // An empty refusal means the entry must be stored; the rest of the loop body is for refusals
    // alone.
    if (c.refusal.empty()) {
      EXPECT_EQ(answer.status, 201) << c.what << ": " << answer.body;
      EXPECT_EQ(stored(id).size(), 1u) << c.what;
      continue;
    }
    EXPECT_EQ(answer.status, 400) << c.what << ": " << answer.body;
    const Json error = answer.json();
    // 23514 is PostgreSQL's code for a violated check constraint. value() supplies an empty text
    // when the key is missing, so that case fails the comparison instead of throwing.
    EXPECT_EQ(error.value("code", ""), "23514") << c.what;
    std::string expected = c.refusal;
    // Each refusal must contain a %: without one, find() returns npos and replace() throws.
    expected.replace(expected.find('%'), 1, id);
    // A part of the message is enough, which lets the "one side only" case leave out the amounts
    // that follow.
    EXPECT_NE(error.value("message", "").find(expected), std::string::npos) << c.what << ": " << answer.body;
    EXPECT_EQ(stored(id), Json::array()) << c.what;
  }
}

TEST_F(LedgerTables, UpsertingTheSameEntryAgainReplacesItButNeverWithAnUnbalancedOne) {
  const std::string id = "opening-" + company_ + "-2024";
  // Balanced at 5000 against 3000 + 2000. The id is formed from company and year, so saving it
  // again meets the same row.
  ASSERT_EQ(api_->upsert("journal_entries", entry(id, Json::array({line("1100", 5000.0, 0.0), line("2400", 0.0, 3000.0),
                                                                   line("3100", 0.0, 2000.0)})))
                .status,
            201);
  // Balanced again with other figures: 5000 + 1000 on the debit side against 6000. Account 3100
  // changes sides, so leftovers of the first version would be visible.
  const Json again =
      entry(id, Json::array({line("1100", 5000.0, 0.0), line("2400", 0.0, 6000.0), line("3100", 1000.0, 0.0)}));
  auto replaced = api_->upsert("journal_entries", again);
  ASSERT_EQ(replaced.status, 201) << replaced.body;
  Json rows = stored(id);
  ASSERT_EQ(rows.size(), 1u);
  EXPECT_EQ(rows[0].dump(), again.dump());

  // 5000 with nothing against it is refused although the id already exists: the balance is checked
  // on replacing as well as on inserting.
  auto unbalanced = api_->upsert("journal_entries", entry(id, Json::array({line("1100", 5000.0, 0.0)})));
  EXPECT_EQ(unbalanced.status, 400) << unbalanced.body;
  // A patch sends the lines alone, without the rest of the row, and has to meet the same rule.
  // This is a second way to the same entry.
  auto patched =
      api_->patch("/rest/v1/journal_entries?id=eq." + id, Json{{"lines", Json::array({line("1100", 1.0, 0.0)})}});
  EXPECT_EQ(patched.status, 400) << patched.body;
  rows = stored(id);
  ASSERT_EQ(rows.size(), 1u);
  EXPECT_EQ(rows[0].dump(), again.dump()) << "the stored entry stays";
}

TEST_F(LedgerTables, AnAccountMappingRowKeepsItsKeyOrderAndStaysWithinTheFirm) {
  const Json row{{"id", company_},
                 {"company_id", company_},
                 {"mapping", {{"salesVat", "2110"}, {"receivables", "1210"}}},
                 {"updated_at", "2024-03-01T10:00:00.000Z"}};
  auto written = api_->upsert("account_mappings", row);
  ASSERT_EQ(written.status, 201) << written.body;
  auto read = api_->get("/rest/v1/account_mappings?select=id,company_id,mapping&company_id=eq." + company_);
  ASSERT_EQ(read.status, 200) << read.body;
  ASSERT_EQ(read.json().size(), 1u);
  // The mapping is compared as text, so the order of its keys counts along with their values.
  EXPECT_EQ(read.json()[0].at("mapping").dump(), row.at("mapping").dump());

  const Member other = TestBackend::get().newMember(1);
  const ApiClient otherApi = TestBackend::get().api(other);
  EXPECT_EQ(otherApi.get("/rest/v1/account_mappings?company_id=eq." + company_).json(), Json::array());
  EXPECT_EQ(otherApi.get("/rest/v1/journal_entries?company_id=eq." + company_).json(), Json::array());
  // An entry without lines is accepted from its own firm, as the case table above shows. The 403
  // here therefore comes from the company_id, which entry() sets to the first member's company,
  // and not from the content.
  Json foreign = entry(other.userId + "-in-foreign", Json::array());
  EXPECT_EQ(otherApi.upsert("journal_entries", foreign).status, 403);
}

}  // namespace vts::test
