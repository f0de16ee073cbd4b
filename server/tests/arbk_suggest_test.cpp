/*
 * Checks the search for businesses over a sample registry, both through the API and directly in
 * the database, and the reading of registry CSV text. The sample is loaded once and shared by the
 * suite, so tests compare against exact names, and the one that adds rows has to remove them
 * again. The CSV test works on strings alone and needs no backend.
 */
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "admin/arbk_load.h"
#include "db/connection.h"
#include "support/test_backend.h"

namespace vts::test {

namespace {

// The sample registry, loaded once; other tests never write it.
class ArbkSuggest : public OneCompanyTest {
 protected:
  static void SetUpTestSuite() { TestBackend::get().admin({"load-arbk", VANTOREL_ARBK_SAMPLE}); }

  // n is JSON rather than a number so that a test can send null. The order of the answer is kept,
  // as the tests on ranking need it.
  std::vector<std::string> names(const std::string& q, const Json& n = 8) const {
    auto answer = api_->rpc("arbk_suggest", Json{{"q", q}, {"n", n}});
    EXPECT_EQ(answer.status, 200) << q << ": " << answer.body;
    std::vector<std::string> found;
    for (const Json& row : answer.json()) found.push_back(row.at("name").get<std::string>());
    return found;
  }
};

TEST_F(ArbkSuggest, AnswersRowsOfTheRegistryWithPrefixMatchesFirst) {
  auto answer = api_->rpc("arbk_suggest", Json{{"q", " drita "}, {"n", 8}});
  ASSERT_EQ(answer.status, 200) << answer.body;
  EXPECT_EQ(answer.json(), Json::parse(R"([{"nui":"810987654","name":"Drita Gashi SH.P.K.","kind":"SH.P.K.",)"
                                       R"("status":"Aktiv","municipality":"Vushtrri"}])"));
  // "Gashi" begins one name and is inside another.
  EXPECT_EQ(names("gash"), (std::vector<std::string>{"Drita Gashi SH.P.K.", "Tregtia Gashi B.I."}));
  EXPECT_EQ(names("tregtia g").front(), "Tregtia Gashi B.I.");
  EXPECT_EQ(names("811000112"), (std::vector<std::string>{"Mulliri \"Rugova\" SH.P.K."}));
}

TEST_F(ArbkSuggest, FoldsAlbanianAndSerbianLetters) {
  // Case and marks are folded, so ËMBËL and embel find the same name. Đ is matched by two letters,
  // dj, which is how djordjevic finds Đorđević.
  const std::pair<const char*, const char*> cases[] = {
      {"embel", "Furra Ëmbëlsira SH.P.K."}, {"ËMBËL", "Furra Ëmbëlsira SH.P.K."},
      {"carshia", "Çarshia e Re SH.P.K."},  {"djordjevic", "Đorđević Trgovina D.O.O."},
      {"sumadija", "Šumadija Drvo SH.P.K."}, {"zitopromet", "Žitopromet Kosova SH.A."},
  };
  for (const auto& [q, name] : cases) EXPECT_EQ(names(q), (std::vector<std::string>{name})) << q;
}

TEST_F(ArbkSuggest, ShortQueriesWildcardsAndQuotesAreOnlyText) {
  EXPECT_TRUE(names("").empty());
  // Spaces are trimmed before the length is judged, which leaves one letter, too few to search;
  // two letters are enough on the next line.
  EXPECT_TRUE(names(" d ").empty());
  EXPECT_EQ(names("dr", 1).size(), 1u);
  EXPECT_EQ(names("100%"), (std::vector<std::string>{"Optika 100% B.I."}));
  EXPECT_TRUE(names("%%%").empty());
  EXPECT_TRUE(names("___").empty());
  EXPECT_EQ(names("print_"), (std::vector<std::string>{"Print_Line SH.P.K."}));
  // As a pattern this would match Print_Line, so the empty answer shows that the percent sign is
  // taken as text.
  EXPECT_TRUE(names("print%line").empty());
  EXPECT_EQ(names("o'brien"), (std::vector<std::string>{"O'Brien Kosova SH.P.K."}));
  EXPECT_EQ(names("\"rugova\""), (std::vector<std::string>{"Mulliri \"Rugova\" SH.P.K."}));
  EXPECT_TRUE(names("'); drop table public.arbk_registry; --").empty());
  EXPECT_TRUE(names("\\").empty());
  EXPECT_EQ(names("sh.p.k", 1000).size(), 12u);
  // A limit out of range is adjusted, not refused: -5 gives one row, and null on the next line
  // gives eight.
  EXPECT_EQ(names("sh.p.k", -5).size(), 1u);
  EXPECT_EQ(names("sh.p.k", nullptr).size(), 8u);
  EXPECT_EQ(names(std::string(5000, 'a')).size(), 0u);
  EXPECT_EQ(names("drita").size(), 1u);
}

// At 60,000 entries, queries with fewer than three letters or digits
// ("%%%", "a%b") read a few index pages, not the registry: the blocks the
// whole search touches are counted from its plan.
TEST_F(ArbkSuggest, QueriesWithoutTrigramsReadNoMoreThanAFewPages) {
  db::Connection owner(TestBackend::get().conninfo());
  // The analyze refreshes the page count read below. The setting stands in for a signed-in user
  // and lasts for this connection only, so the searches must run on the same one.
  owner.execScript(
      "insert into public.arbk_registry (nui, name) select 'T' || g, 'Zyra ' || md5(g::text)"
      "  from generate_series(1, 60000) g;"
      "analyze public.arbk_registry;"
      "set request.user_id = 'searching';");
  // Runs even when an ASSERT leaves the test early, and before owner closes, being declared after
  // it. It deletes by prefix, so numbers in the sample must not begin with T.
  struct Cleanup {
    db::Connection& owner;
    ~Cleanup() { owner.execScript("delete from public.arbk_registry where nui like 'T%'"); }
  } cleanup{owner};
  const long long pages =
      owner.exec("select relpages from pg_class where oid = 'public.arbk_registry'::regclass").number(0, 0);
  ASSERT_GT(pages, 300);
  auto blocks = [&](const std::string& q) {
    owner.exec("select count(*) from public.arbk_suggest($1, 8)", {q});  // plans made once
    const std::string literal = owner.exec("select quote_literal($1)", {q}).text(0, 0);
    const Json plan = Json::parse(
        owner.exec("explain (analyze, buffers, timing off, format json) select * from public.arbk_suggest(" + literal +
                   ", 8)")
            .text(0, 0));
    const Json& top = plan.at(0).at("Plan");
    // The top node's counts include those of the nodes under it. Hits and reads are added so that
    // the figure does not depend on what is cached.
    return top.at("Shared Hit Blocks").get<long long>() + top.at("Shared Read Blocks").get<long long>();
  };
  for (const char* q : {"%%%", "____", "%_%_%_%", "a%b", "ab %", "\\\\"}) {
    // Multiplying avoids a rounded quotient: at 301 pages a search may touch 30 blocks (300 < 301)
    // but not 31.
    EXPECT_LT(blocks(q) * 10, pages) << q;
  }
  // A query with trigrams still finds names that hold it.
  auto inside = owner.exec("select count(*) from public.arbk_suggest(right(md5('7'), 6), 8)");
  EXPECT_GE(inside.number(0, 0), 1);
}

TEST_F(ArbkSuggest, RefusesCallersWithoutASessionOrKeyAndMalformedArguments) {
  const Json drita{{"q", "drita"}, {"n", 8}};
  EXPECT_EQ(TestBackend::get().api().rpc("arbk_suggest", drita).status, 403);
  ApiClient forged = TestBackend::get().api(member_.accessToken() + "x");
  EXPECT_EQ(forged.rpc("arbk_suggest", drita).status, 401);
  ApiClient noKey(TestBackend::get().port(), "", member_.accessToken());
  EXPECT_EQ(noKey.rpc("arbk_suggest", drita).status, 401);
  EXPECT_EQ(api_->rpc("arbk_suggest", Json{{"q", "drita"}, {"n", "many"}}).status, 400);
  // An argument name the procedure does not have gives 404, as for an unknown procedure, while a
  // bad value gives 400.
  EXPECT_EQ(api_->rpc("arbk_suggest", Json{{"query", "drita"}}).status, 404);
  // The table itself is not open to callers.
  EXPECT_NE(api_->get("/rest/v1/arbk_registry?select=nui").status, 200);
}

TEST(ArbkCsv, ReadsQuotedFieldsAndNamesTheLineOfABadRow) {
  // The text combines a byte order mark, semicolons, a header in mixed case and a blank line that
  // is skipped. The quoted field keeps its semicolon and turns each doubled quote into one, giving
  // A; "B".
  const auto entries = parseArbkCsv("\xEF\xBB\xBFname;NUI;municipality\r\n\"A; \"\"B\"\"\";811;Pejë\r\n\r\nC;812;\n");
  ASSERT_EQ(entries.size(), 2u);
  EXPECT_EQ(entries[0].name, "A; \"B\"");
  EXPECT_EQ(entries[0].nui, "811");
  EXPECT_EQ(entries[0].municipality, "Pejë");
  EXPECT_EQ(entries[1].kind, "");
  try {
    parseArbkCsv("nui,name\n1,A\n2,\n");
    FAIL() << "a row without name was taken";
  } catch (const std::runtime_error& error) {
    EXPECT_STREQ(error.what(), "line 3: a business needs a NUI and a name");
  }
  EXPECT_THROW(parseArbkCsv("nui,name\n1,\"A\n"), std::runtime_error);
  EXPECT_THROW(parseArbkCsv("id,title\n1,A\n"), std::runtime_error);
}

}  // namespace

}  // namespace vts::test
