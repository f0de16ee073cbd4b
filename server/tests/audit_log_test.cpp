/*
 * Drives the audit log through the HTTP API and checks that changes to business rows leave log
 * rows which the audit_verify call accepts as an unbroken chain for their company. Each test makes
 * its own member and company, so the chains stay apart although the backend is shared. Two helpers
 * carry the checks: one reads a company's log for one table in id order, the other fetches the
 * verdict. The last test also writes straight to the database, to show that the verdict turns
 * false and names the altered row.
 */
#include <gtest/gtest.h>

#include <string>
#include <thread>
#include <vector>

#include "db/connection.h"
#include "support/test_backend.h"

namespace vts::test {

namespace {

// The call answers with an array, and its first element holds the verdict. On any status but 200
// the expectation fails and a null Json comes back, so a caller's at() then throws and ends that
// test instead of reading a made-up verdict.
Json verify(const ApiClient& api, const std::string& company) {
  auto answer = api.rpc("audit_verify", Json{{"p_company", company}});
  EXPECT_EQ(answer.status, 200) << answer.body;
  return answer.status == 200 ? answer.json().at(0) : Json();
}

// Ascending id puts the oldest change first, so callers can take the index as the order of the
// writes.
Json logOf(const ApiClient& api, const std::string& company, const std::string& table) {
  return api
      .get("/rest/v1/audit_log?select=table_name,row_id,action,label,actor_email,before,after,company_id"
           "&company_id=eq." + company + "&table_name=eq." + table + "&order=id.asc")
      .json();
}

}  // namespace

// Each firm's changes land in its own company's chain, with who made them
// and the row before and after; nobody else reads or verifies that chain.
TEST(AuditLog, ChangesAreLoggedInTheirCompanysChainOnly) {
  auto& backend = TestBackend::get();
  const Member a = backend.newMember(1);
  const Member b = backend.newMember(1);
  const std::string company = a.companies[0];
  const ApiClient apiA = backend.api(a);
  const ApiClient apiB = backend.api(b);
  const std::string id = company + "-sale";
  const Json lines = Json::array({Json{{"account", "1200"}, {"debit", 100}, {"credit", 0}},
                                  Json{{"account", "7000"}, {"debit", 0}, {"credit", 100}}});
  const Json sale{{"id", id},           {"company_id", company}, {"date", "2024-03-01"},
                  {"description", "Shitja"}, {"source", "manual"},   {"lines", lines}};
  ASSERT_EQ(apiA.upsert("journal_entries", sale).status, 201);
  ASSERT_EQ(apiA.patch("/rest/v1/journal_entries?id=eq." + id, Json{{"description", "Shitja e marsit"}}).status, 204);
  // The same description again still answers 204 but must add no log row, which is why four calls
  // on this entry give three rows below.
  ASSERT_EQ(apiA.patch("/rest/v1/journal_entries?id=eq." + id, Json{{"description", "Shitja e marsit"}}).status,
            204);  // changes nothing
  ASSERT_EQ(apiA.del("/rest/v1/journal_entries?id=eq." + id).status, 204);
  // Gives the second firm a log row of its own, so the empty answer expected for its partners at
  // the end means hidden, not absent.
  ASSERT_EQ(apiB.upsert("partners", Json{{"id", b.companies[0] + "-p"}, {"company_id", b.companies[0]}}).status, 201);

  const Json log = logOf(apiA, company, "journal_entries");
  // Must stop the test on a wrong size, since the next lines index up to 2.
  ASSERT_EQ(log.size(), 3u) << log.dump();
  EXPECT_EQ(log[0].at("action"), "insert");
  EXPECT_EQ(log[1].at("action"), "update");
  EXPECT_EQ(log[2].at("action"), "delete");
  EXPECT_EQ(log[0].at("label"), "Shitja");
  EXPECT_EQ(log[1].at("before").at("description"), "Shitja");
  EXPECT_EQ(log[1].at("after").at("description"), "Shitja e marsit");
  EXPECT_EQ(log[1].at("after").at("lines"), lines);  // kept as written
  EXPECT_TRUE(log[0].at("before").is_null());
  EXPECT_TRUE(log[2].at("after").is_null());
  for (const auto& row : log) {
    EXPECT_EQ(row.at("actor_email"), a.email);
    EXPECT_EQ(row.at("row_id"), id);
  }

  const Json intact = verify(apiA, company);
  EXPECT_EQ(intact.at("ok"), true);
  // A lower bound, because the call names only the company and not a table, so other logged rows
  // may count too.
  EXPECT_GE(intact.at("checked").get<int>(), 3);
  EXPECT_TRUE(intact.at("broken_id").is_null());

  // The two routes differ for an outsider: reading yields an empty list, while verifying is
  // refused with 403.
  EXPECT_EQ(logOf(apiB, company, "journal_entries"), Json::array());
  EXPECT_EQ(apiB.rpc("audit_verify", Json{{"p_company", company}}).status, 403);
  EXPECT_EQ(backend.api().rpc("audit_verify", Json{{"p_company", company}}).status, 403);
  EXPECT_EQ(logOf(apiA, b.companies[0], "partners"), Json::array());
}

// Clients read the log; nobody writes, changes or deletes it through the API.
TEST(AuditLog, ClientsCannotWriteOrRemoveLogRows) {
  auto& backend = TestBackend::get();
  const Member a = backend.newMember(1);
  const std::string company = a.companies[0];
  const ApiClient api = backend.api(a);
  ASSERT_EQ(api.upsert("partners", Json{{"id", company + "-p"}, {"company_id", company}}).status, 201);
  const std::string before = api.get("/rest/v1/audit_log?company_id=eq." + company + "&order=id.asc").body;
  // Without this, the comparison at the end could pass on two empty lists.
  ASSERT_NE(before, "[]");

  EXPECT_EQ(api.post("/rest/v1/audit_log",
                     Json{{"company_id", company}, {"table_name", "partners"}, {"action", "insert"},
                          {"at", "2024-01-01T00:00:00Z"}, {"prev_hash", ""}, {"hash", ""}})
                .status,
            403);
  EXPECT_EQ(api.patch("/rest/v1/audit_log?company_id=eq." + company, Json{{"label", "forged"}}).status, 403);
  EXPECT_EQ(api.del("/rest/v1/audit_log?company_id=eq." + company).status, 403);
  EXPECT_EQ(api.get("/rest/v1/audit_log?company_id=eq." + company + "&order=id.asc").body, before);
  EXPECT_EQ(verify(api, company).at("ok"), true);
}

// Eight writers at once on one company still leave one unbroken chain.
TEST(AuditLog, ConcurrentWritersLeaveAChainThatVerifies) {
  auto& backend = TestBackend::get();
  const Member a = backend.newMember(1);
  const std::string company = a.companies[0];
  std::vector<std::thread> writers;
  // Sized before the threads start, and each writer touches only its own slot, so the counts need
  // no lock.
  std::vector<int> failures(8, 0);
  for (int w = 0; w < 8; ++w) {
    // The writer number is copied because the loop goes on changing it; the rest is captured by
    // reference and outlives the threads, which are joined below.
    writers.emplace_back([&, w] {
      const ApiClient api = backend.api(a);
      for (int i = 0; i < 15; ++i) {
        // Distinct ids, such as the company's id followed by -w3-14, make each upsert a new row.
        const std::string id = company + "-w" + std::to_string(w) + "-" + std::to_string(i);
        if (api.upsert("partners", Json{{"id", id}, {"company_id", company}}).status != 201) ++failures[w];
      }
    });
  }
  // The counts may be read only after every writer has ended.
  for (auto& writer : writers) writer.join();
  for (int w = 0; w < 8; ++w) EXPECT_EQ(failures[w], 0) << "writer " << w;
  const Json result = verify(backend.api(a), company);
  EXPECT_EQ(result.at("ok"), true) << result.dump();
  // 8 writers with 15 rows each make 120 logged inserts at least.
  EXPECT_GE(result.at("checked").get<int>(), 120);
}

// A row changed behind the API, by the database's owner, breaks the chain
// exactly there.
TEST(AuditLog, ARowChangedInTheDatabaseIsReportedAsTheBreak) {
  auto& backend = TestBackend::get();
  const Member a = backend.newMember(1);
  const std::string company = a.companies[0];
  const ApiClient api = backend.api(a);
  for (int i = 0; i < 3; ++i) {
    ASSERT_EQ(api.upsert("partners", Json{{"id", company + "-p" + std::to_string(i)}, {"company_id", company}}).status,
              201);
  }
  db::Connection owner(backend.conninfo());
  // Offset 1 of the three rows picks the second, so the break has an intact row on either side.
  const auto middle = owner.exec(
      "select id from public.audit_log where company_id = $1 and table_name = 'partners' order by id offset 1 limit 1",
      {company});
  ASSERT_EQ(middle.rows(), 1);
  const std::string tampered = middle.text(0, 0);
  // Only the label changes; the row's other columns, its stored hash among them, are not set here.
  owner.exec("update public.audit_log set label = 'changed later' where id = $1::bigint", {tampered});

  const Json result = verify(api, company);
  // A broken chain is still a 200 answer, as the helper expects; the break shows only in the body.
  EXPECT_EQ(result.at("ok"), false);
  EXPECT_EQ(std::to_string(result.at("broken_id").get<long long>()), tampered);
}

}  // namespace vts::test
