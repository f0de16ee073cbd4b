/*
 * Checks who may read, write and call what, both through the HTTP API as signed-in and anonymous
 * callers and by asking PostgreSQL's catalog over a direct connection. The AccessRules tests start
 * from two new firms and try to cross the border between them; the AccessSchema tests look at
 * grants, policies, triggers and the record of migrations. They share one TestBackend, so ids are
 * built from new users' ids, and tables or functions made by a test are dropped again before it
 * ends.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <functional>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "db/caller.h"
#include "db/connection.h"
#include "db/migrations.h"
#include "support/test_backend.h"

namespace vts::test {

namespace {

// Two firms, A and B, each with one company; A's company has a partner.
class AccessRules : public ::testing::Test {
 protected:
  // Runs before each AccessRules test, so each has firms of its own in the shared database. The
  // partner's id starts with A's user id and so cannot meet a row left by an earlier test. If the
  // partner is not created, the assertion ends the set-up and the test body is skipped.
  void SetUp() override {
    auto& backend = TestBackend::get();
    a_ = backend.newMember(1);
    b_ = backend.newMember(1);
    apiA_ = std::make_unique<ApiClient>(backend.api(a_));
    apiB_ = std::make_unique<ApiClient>(backend.api(b_));
    partner_ = a_.userId + "-partner";
    ASSERT_EQ(apiA_->upsert("partners", partnerIn(a_.companies[0], partner_)).status, 201);
  }

  static Json partnerIn(const std::string& company, const std::string& id) {
    return Json{{"id", id}, {"company_id", company}};
  }
  // Looks the row up over a direct connection, not as A or B, so that a test can see what is
  // stored after a write was refused or matched nothing. An empty text means that the partner no
  // longer exists.
  std::string companyOfPartner() {
    db::Connection owner(TestBackend::get().conninfo());
    auto result = owner.exec("select company_id from public.partners where id = $1", {partner_});
    return result.rows() ? result.text(0, 0) : "";
  }

  Member a_, b_;
  std::unique_ptr<ApiClient> apiA_, apiB_;
  std::string partner_;
};

}  // namespace

// Reads the same tables as B, as A and without a session. A filter that names a foreign row gives
// an empty list and no error, so the answer does not tell B whether the row exists.
TEST_F(AccessRules, AUserSeesOnlyHisFirmsRows) {
  auto companies = apiB_->get("/rest/v1/companies?select=id,firm_id").json();
  // Fatal on a wrong count, since the next line indexes the first element.
  ASSERT_EQ(companies.size(), 1u);
  EXPECT_EQ(companies[0].at("id"), b_.companies[0]);
  EXPECT_EQ(apiB_->get("/rest/v1/partners?company_id=eq." + a_.companies[0]).json(), Json::array());
  EXPECT_EQ(apiB_->get("/rest/v1/partners?id=eq." + partner_).json(), Json::array());
  // The counterpart to the two empty answers above: the partner does exist, so B's empty lists
  // come from the row rules and not from a missing row.
  EXPECT_EQ(apiA_->get("/rest/v1/partners?id=eq." + partner_).json().size(), 1u);

  auto firms = apiB_->get("/rest/v1/firms?select=id").json();
  ASSERT_EQ(firms.size(), 1u);
  EXPECT_EQ(firms[0].at("id"), b_.firmId);
  auto profiles = apiB_->get("/rest/v1/profiles?select=id,team_id,role").json();
  ASSERT_EQ(profiles.size(), 1u);
  // Comparing the whole object as text also fails on a column that was not asked for, which a
  // check field by field would miss.
  EXPECT_EQ(profiles[0].dump(), Json({{"id", b_.userId}, {"team_id", b_.firmId}, {"role", "accountant"}}).dump());

  // A client made without a member sends requests without a session. It too gets an empty list
  // from each of these tables.
  const ApiClient anonymous = TestBackend::get().api();
  for (const char* table : {"companies", "partners", "profiles", "firms"}) {
    EXPECT_EQ(anonymous.get(std::string("/rest/v1/") + table).json(), Json::array()) << table;
  }
}

// Covers two ways a write can fail to cross firms. Upserts and a patch that would leave a row with
// a foreign reference are refused with 403; patches and deletes whose filter names a foreign row
// find nothing and still answer 204.
TEST_F(AccessRules, WritesIntoAnotherFirmsCompanyAreRefused) {
  struct Case {
    std::string what;
    std::function<HttpAnswer()> write;
  };
  // The lambdas run in the loop below, not while the list is built. The cases differ in which side
  // is foreign: in the second, B names his own company, so only the existing row's owner stands in
  // the way; in the third, A owns the row but not the company it would move to. The last one
  // writes to B's own firm and is refused for the company it refers to.
  const std::vector<Case> refused = {
      {"new row in A's company", [&] { return apiB_->upsert("partners", partnerIn(a_.companies[0], b_.userId + "-x")); }},
      {"taking over A's row by its id", [&] { return apiB_->upsert("partners", partnerIn(b_.companies[0], partner_)); }},
      {"A moving his row into B's company", [&] { return apiA_->upsert("partners", partnerIn(b_.companies[0], partner_)); }},
      {"renaming A's company",
       [&] { return apiB_->upsert("companies", Json{{"id", a_.companies[0]}, {"firm_id", b_.firmId}, {"name", "Mine"}}); }},
      {"a company in A's firm",
       [&] { return apiB_->upsert("companies", Json{{"id", b_.userId + "-c"}, {"firm_id", a_.firmId}, {"name", "X"}}); }},
      {"A's company as B's office company",
       [&] { return apiB_->patch("/rest/v1/firms?id=eq." + b_.firmId, Json{{"office_company_id", a_.companies[0]}}); }},
  };
  for (const auto& c : refused) {
    auto answer = c.write();
    EXPECT_EQ(answer.status, 403) << c.what << ": " << answer.body;
    // 42501 is PostgreSQL's insufficient_privilege, so the refusal comes with the database's own
    // code and not just an HTTP status.
    EXPECT_EQ(answer.json().value("code", ""), "42501") << c.what;
  }
  // Pins the message as well as the code, with an id not used above, so that the request is a
  // plain insert.
  auto first = apiB_->upsert("partners", partnerIn(a_.companies[0], b_.userId + "-y")).json();
  EXPECT_EQ(first.at("message"), "new row violates row-level security policy for table \"partners\"");

  // Updates and deletes by filter reach no row of another firm.
  EXPECT_EQ(apiB_->patch("/rest/v1/partners?id=eq." + partner_, Json{{"company_id", b_.companies[0]}}).status, 204);
  EXPECT_EQ(apiB_->del("/rest/v1/partners?id=eq." + partner_).status, 204);
  EXPECT_EQ(apiB_->patch("/rest/v1/firms?id=eq." + a_.firmId, Json{{"name", "Taken"}}).status, 204);
  // The 204 answers above do not tell whether a row was changed, so the stored values decide: the
  // partner is still in A's company, and neither "Taken" from the filtered patch nor "Mine" from
  // the refused upsert has reached A's rows.
  EXPECT_EQ(companyOfPartner(), a_.companies[0]);
  EXPECT_NE(apiA_->get("/rest/v1/firms?select=name").json().at(0).at("name"), "Taken");
  EXPECT_NE(apiA_->get("/rest/v1/companies?select=name").json().at(0).at("name"), "Mine");
}

// Two programs importing the same companies at once: the second write of a
// NUI in one firm is a duplicate; other firms, companies without a NUI and
// archived ones are free.
TEST_F(AccessRules, AFirmKeepsOneActiveCompanyPerNui) {
  // The user's id goes in front of the suffix, so "-n1" for A and "-n1" for B are two different
  // companies, while "-n1" used twice for A addresses the same row again.
  auto company = [](const Member& member, const std::string& id, const std::string& nui, bool archived = false) {
    return Json{{"id", member.userId + id}, {"firm_id", member.firmId}, {"name", "Import"}, {"nui", nui},
                {"is_archived", archived}};
  };
  ASSERT_EQ(apiA_->upsert("companies", company(a_, "-n1", "811234567")).status, 201);
  // Spaces around the number make no difference: " 811234567 " counts as the NUI that "-n1"
  // already holds. The database reports 23505, unique_violation, which the API answers with 409.
  auto doubled = apiA_->upsert("companies", company(a_, "-n2", " 811234567 "));
  EXPECT_EQ(doubled.status, 409) << doubled.body;
  EXPECT_EQ(doubled.json().value("code", ""), "23505");
  EXPECT_EQ(apiB_->upsert("companies", company(b_, "-n1", "811234567")).status, 201);
  // Two companies with an empty NUI fit side by side in one firm, so an empty text is not treated
  // as a number that could be doubled.
  EXPECT_EQ(apiA_->upsert("companies", company(a_, "-e1", "")).status, 201);
  EXPECT_EQ(apiA_->upsert("companies", company(a_, "-e2", "")).status, 201);
  // Accepted next to the active "-n1" with the same number because it arrives already archived.
  EXPECT_EQ(apiA_->upsert("companies", company(a_, "-old", "811234567", true)).status, 201);
  // The stored company can still be saved again.
  EXPECT_EQ(apiA_->upsert("companies", company(a_, "-n1", "811234567")).status, 201);
  // One row is left by this filter: "-n2" was refused, "-old" is archived, and B's company is not
  // visible to A.
  EXPECT_EQ(apiA_->get("/rest/v1/companies?select=id&nui=eq.811234567&is_archived=eq.false").json().size(), 1u);
}

namespace {

// The procedures the protocol lists: the first cell of each row of the
// tables under its "Procedures" heading.
std::set<std::string> protocolProcedures() {
  // Reads the document line by line, with rfind(text, 0) == 0 as a test for how a line starts. A
  // "## " heading switches collecting on or off, while deeper headings such as "### " leave it as
  // it is. In a row starting "| `is_staff`" the name begins at index 3 and the closing backtick is
  // at 11, so 8 characters are taken. A file that cannot be opened gives an empty set.
  std::ifstream doc(VANTOREL_PROTOCOL_DOC);
  std::set<std::string> names;
  bool procedures = false;
  for (std::string line; std::getline(doc, line);) {
    if (line.rfind("## ", 0) == 0) procedures = line.rfind("## Procedures", 0) == 0;
    if (procedures && line.rfind("| `", 0) == 0) names.insert(line.substr(3, line.find('`', 3) - 3));
  }
  return names;
}

// Being a set, the result needs no ordering in the query and counts overloads of one function name
// once.
std::set<std::string> namesOf(const db::Result& found) {
  std::set<std::string> names;
  for (int i = 0; i < found.rows(); ++i) names.insert(found.text(i, 0));
  return names;
}

}  // namespace

// What each caller reaches through the procedures: signed in, exactly the
// procedures the protocol lists; without a session, the two it opens to
// anybody. The helpers that row rules, checks and those procedures run as
// the caller belong to the base role, which every caller's role is a member
// of, and no route offers them. Nothing else: not the extensions'
// functions, nor functions made by later migrations unless granted.
TEST(AccessSchema, EachCallerReachesOnlyTheProceduresTheProtocolGivesHim) {
  db::Connection owner(TestBackend::get().conninfo());
  // Trigger functions are left out, as PostgreSQL does not let them be called directly. The text
  // ends inside its where clause so that the queries below can add a condition.
  const std::string functions =
      "select p.proname from pg_proc p join pg_namespace n on n.oid = p.pronamespace"
      " where n.nspname = 'public' and p.prorettype <> 'trigger'::regtype";
  // has_function_privilege also counts what a role gets by membership or through PUBLIC. Taking
  // away what the base role can run leaves the procedures granted to this role in particular. A
  // function open to PUBLIC drops out here, but then turns up among the base role's functions and
  // fails the comparison with `helpers`.
  const auto offeredTo = [&](const char* role) {
    return namesOf(owner.exec(functions + " and has_function_privilege($1, p.oid, 'EXECUTE')"
                                          " and not has_function_privilege('vantorel_api', p.oid, 'EXECUTE')",
                              {std::string(role)}));
  };
  const std::set<std::string> listed = protocolProcedures();
  // An unreadable document would leave the set empty and make the next comparison fail with a
  // confusing list, so one well-known entry is looked for first.
  ASSERT_TRUE(listed.count("delete_company")) << "the protocol's procedures were not read";
  EXPECT_EQ(offeredTo("vantorel_user"), listed);
  EXPECT_EQ(offeredTo("vantorel_anon"), (std::set<std::string>{"accountant_invite_info", "is_staff"}));
  const std::set<std::string> helpers = {
      "accessible_company_ids", "applicant_firm_id", "change_visible", "check_stock_effect", "company_access",
      "company_made_as_client", "current_firm_id", "document_file_name", "document_stock_row", "invoice_status_of",
      "is_day_or_instant", "item_quantity_is_sane", "request_user_id"};
  EXPECT_EQ(namesOf(owner.exec(functions + " and has_function_privilege('vantorel_api', p.oid, 'EXECUTE')")), helpers);

  // PostgreSQL lets PUBLIC execute a new function by default, so this shows that the schema's
  // default rights have taken that away. The answer is fetched before the function is dropped and
  // checked after it, so the function does not stay behind for other tests that list the schema.
  owner.execScript("create function public.made_later() returns integer language sql as 'select 1'");
  auto later = owner.exec(
      "select has_function_privilege('vantorel_api', 'public.made_later()', 'EXECUTE')"
      "    or has_function_privilege('vantorel_user', 'public.made_later()', 'EXECUTE')"
      "    or has_function_privilege('vantorel_anon', 'public.made_later()', 'EXECUTE')");
  owner.execScript("drop function public.made_later()");
  EXPECT_FALSE(later.flag(0, 0));

  const ApiClient anonymous = TestBackend::get().api();
  // Each reachable before with these arguments.
  const std::vector<std::pair<const char*, Json>> unreachable = {
      {"arbk_fold", Json{{"p_text", "x"}}},
      {"token_hash", Json{{"p_token", "x"}}},
      {"audit_genesis", Json::object()},
      {"show_limit", Json::object()},
      {"stored_tax_regime", Json{{"p_name", "x"}}},
      {"require_staff", Json::object()},
      {"row_shape_fault", Json{{"p_value", 1}, {"p_spec", "text"}}},
  };
  for (const auto& [name, arguments] : unreachable) {
    EXPECT_EQ(anonymous.rpc(name, arguments).status, 404) << name;
  }

  // Each of these answered a caller without a session, with these
  // arguments: now a helper is offered to nobody (404), and a procedure that
  // needs a session is refused before it runs (403).
  const Member member = TestBackend::get().newMember(1);
  const ApiClient signedIn = TestBackend::get().api(member);
  const std::string company = member.companies.at(0);
  // `helper` picks the expected answers: when true, both callers get 404; when false, the
  // anonymous caller gets 403 and the signed-in one anything but 404.
  struct Call {
    const char* name;
    Json arguments;
    bool helper;
  };
  const std::vector<Call> calls = {
      {"request_user_id", Json::object(), true},
      {"accessible_company_ids", Json::object(), true},
      {"company_access", Json{{"p_company_id", company}}, true},
      {"current_firm_id", Json::object(), true},
      {"applicant_firm_id", Json::object(), true},
      {"change_visible", Json{{"p_company_id", company}, {"p_firm_id", member.firmId}}, true},
      {"is_day_or_instant", Json{{"p_value", "2026-05-04"}}, true},
      {"item_quantity_is_sane", Json{{"p_value", 1}}, true},
      {"invoice_status_of", Json{{"p_status", "issued"}, {"p_gross", 1}, {"p_payments", Json::array()}}, true},
      {"check_stock_effect", Json{{"p_effect", Json::object()}}, true},
      {"document_stock_row", Json{{"p_company", company}, {"p_document", "x"}, {"p_baseline", Json::object()}}, true},
      {"document_stock_baseline", Json{{"p_company", company}, {"p_document", "x"}, {"p_baseline", Json::object()}},
       false},
      {"document_stock_set",
       Json{{"p_company", company}, {"p_document", "x"}, {"p_effect", Json::object()}, {"p_baseline", Json::object()}},
       false},
      {"item_stock_add", Json{{"p_item", "x"}, {"p_delta", 1}}, false},
      {"item_purchase_price_set", Json{{"p_item", "x"}, {"p_price", 1}}, false},
      {"arbk_suggest", Json{{"q", "Drita"}}, false},
      {"document_delete", Json{{"p_id", "x"}}, false},
  };
  for (const Call& call : calls) {
    const auto refused = anonymous.rpc(call.name, call.arguments);
    EXPECT_EQ(refused.status, call.helper ? 404 : 403) << call.name << ": " << refused.body;
    if (!call.helper) {
      // PostgreSQL's own wording for a missing EXECUTE right, which shows that the call was
      // stopped before the function's body could run.
      EXPECT_EQ(refused.json().value("message", ""), std::string("permission denied for function ") + call.name);
    }
    const auto called = signedIn.rpc(call.name, call.arguments);
    if (call.helper) {
      EXPECT_EQ(called.status, 404) << call.name << ": " << called.body;
    } else {
      // Only reachability is checked here. Arguments such as "x" name no real row, so a procedure
      // may well reject them, but it must have been found.
      EXPECT_NE(called.status, 404) << call.name << ": " << called.body;
    }
  }
  // The two procedures open to anybody must also work without a session, beyond being granted:
  // is_staff answers false, and an unknown invitation token gives an empty list instead of an
  // error.
  auto staff = anonymous.rpc("is_staff");
  EXPECT_EQ(staff.status, 200) << staff.body;
  EXPECT_EQ(staff.json(), false);
  auto invitation = anonymous.rpc("accountant_invite_info", Json{{"p_token", "unknown"}});
  EXPECT_EQ(invitation.json(), Json::array()) << invitation.body;
  // Row rules run some helpers as the caller. That the member still sees his one company shows
  // that those helpers work inside the rules although no route offers them, and that the calls
  // above did not remove the company.
  EXPECT_EQ(signedIn.get("/rest/v1/companies?select=id").json().size(), 1u);
}

// Goes through the columns of a profile that would give its owner more rights or another firm,
// then through those he may edit, and finally sets the staff flag by the administrator's command.
TEST_F(AccessRules, AUserCannotPromoteHimself) {
  const std::string own = "/rest/v1/profiles?id=eq." + b_.userId;
  // One column per request, so that each refusal belongs to that column; in a joint patch, one
  // forbidden column would hide that another was allowed.
  const std::vector<Json> changes = {{{"role", "owner"}},
                                     {{"team_id", a_.firmId}},
                                     {{"company_id", a_.companies[0]}},
                                     {{"is_staff", true}},
                                     {{"agent_code", "X1"}}};
  for (const auto& change : changes) {
    auto answer = apiB_->patch(own, change);
    EXPECT_EQ(answer.status, 403) << change.dump() << ": " << answer.body;
  }
  // The same change by the insert-or-update path, which must not become a way around the refusal
  // that a patch gets.
  auto upsert = apiB_->upsert("profiles", Json{{"id", b_.userId}, {"is_staff", true}});
  EXPECT_EQ(upsert.status, 403) << upsert.body;
  EXPECT_EQ(apiB_->rpc("is_staff").body, "false");

  // What he may change of his own profile.
  EXPECT_EQ(apiB_->patch(own, Json{{"name", "New Name"}, {"reminder_email", false}, {"reminder_days", 5}}).status, 204);
  auto profile = apiB_->get("/rest/v1/profiles?select=name,reminder_email,reminder_days,role,team_id,is_staff").json();
  // Reads the protected columns together with the edited ones: the three edits are stored, while
  // role, firm and staff flag are as they were before the refused attempts.
  EXPECT_EQ(profile.at(0).dump(), Json({{"name", "New Name"}, {"reminder_email", false}, {"reminder_days", 5},
                                        {"role", "accountant"}, {"team_id", b_.firmId}, {"is_staff", false}})
                                      .dump());
  // Shows that the earlier "false" was a real answer: once the flag is set, the same client gets
  // "true" without being made anew.
  TestBackend::get().admin({"make-staff", b_.email});
  EXPECT_EQ(apiB_->rpc("is_staff").body, "true");
}

// B's attempt comes first, while the company still exists, so its 403 is about rights and not
// about a missing row.
TEST_F(AccessRules, DeleteCompanyRemovesTheCompanyAndItsRowsForItsFirmOnly) {
  auto refused = apiB_->rpc("delete_company", Json{{"p_id", a_.companies[0]}});
  EXPECT_EQ(refused.status, 403) << refused.body;
  // Makes the firm point to the company about to go, so that the deletion has a reference from
  // outside the company to deal with; the last check expects it to be null.
  ASSERT_EQ(apiA_->patch("/rest/v1/firms?id=eq." + a_.firmId, Json{{"office_company_id", a_.companies[0]}}).status, 204);

  auto deleted = apiA_->rpc("delete_company", Json{{"p_id", a_.companies[0]}});
  EXPECT_EQ(deleted.status, 200) << deleted.body;
  EXPECT_EQ(deleted.body, "null");
  // A's firm had just this company, so nothing is left to list. The partner went with it, which
  // the empty text from companyOfPartner shows.
  EXPECT_EQ(apiA_->get("/rest/v1/companies").json(), Json::array());
  EXPECT_EQ(companyOfPartner(), "");
  EXPECT_TRUE(apiA_->get("/rest/v1/firms?select=office_company_id").json().at(0).at("office_company_id").is_null());
}

namespace {

// Every table of the public schema with a company_id: whether its row rules
// are forced, how many policies it has, whether its changes reach the feed.
constexpr const char* kCompanyTables =
    "select c.relname, c.relrowsecurity and c.relforcerowsecurity,"
    "       (select count(*) from pg_policy p where p.polrelid = c.oid),"
    "       exists (select 1 from pg_trigger t join pg_proc f on f.oid = t.tgfoid"
    "                where t.tgrelid = c.oid and f.proname = 'notify_change' and not t.tgisinternal),"
    "       exists (select 1 from pg_trigger t join pg_proc f on f.oid = t.tgfoid"
    "                where t.tgrelid = c.oid and f.proname = 'audit_change' and not t.tgisinternal)"
    "  from pg_class c join pg_namespace n on n.oid = c.relnamespace"
    " where n.nspname = 'public' and c.relkind in ('r', 'p')"
    "   and exists (select 1 from pg_attribute a where a.attrelid = c.oid and a.attname = 'company_id'"
    "               and not a.attisdropped)";

}  // namespace

// Finds the tables by their company_id column instead of a fixed list, so a table added by a later
// migration is checked without a change here. Row security must be forced as well as enabled,
// because PostgreSQL otherwise exempts a table's owner from it.
TEST(AccessSchema, EveryCompanyTableHasForcedRowRulesAndTheChangeFeedAndMigrationsAreRecorded) {
  db::Connection owner(TestBackend::get().conninfo());
  // Columns by index: 0 the name, 1 forced row security, 2 the number of policies, 3 the change
  // feed's trigger, 4 the audit trigger. The count below is a lower bound, so new tables may join.
  auto tables = owner.exec(kCompanyTables);
  // 23 entity tables, profiles, company applications, company accountants and the audit log
  EXPECT_GE(tables.rows(), 27);
  std::set<std::string> names;
  for (int i = 0; i < tables.rows(); ++i) {
    const std::string name = tables.text(i, 0);
    names.insert(name);
    EXPECT_TRUE(tables.flag(i, 1)) << name << " has no forced row-level security";
    EXPECT_GT(tables.number(i, 2), 0) << name << " has no policy";
    // The audit log is excused from both triggers, and profiles below from the audit trigger
    // alone; row security and a policy are required of both.
    if (name == "audit_log") continue;
    EXPECT_TRUE(tables.flag(i, 3)) << name << " sends no changes";
    if (name != "profiles") {
      EXPECT_TRUE(tables.flag(i, 4)) << name << " is not audited";
    }
  }
  // A table that lost its company_id would drop out of the query and escape the loop, so some
  // central ones are looked for by name.
  for (const char* table : {"partners", "items", "invoices", "bank_accounts", "journal_entries", "fixed_assets"}) {
    EXPECT_TRUE(names.count(table)) << table;
  }
  // Compared index by index, which needs the embedded migrations to be in the order of their names
  // too. The assertion on the count keeps the index within the embedded list.
  auto migrations = owner.exec("select name, checksum from public.schema_migrations order by name");
  ASSERT_EQ(migrations.rows(), static_cast<int>(embeddedMigrations().size()));
  for (int i = 0; i < migrations.rows(); ++i) {
    EXPECT_EQ(migrations.text(i, 0), embeddedMigrations()[i].name);
    EXPECT_EQ(migrations.text(i, 1), db::migrationChecksum(embeddedMigrations()[i].sql));
  }
}

// Declares a new table and watches what that gives it: row rules, rights for the callers' role,
// the change feed and the audit trigger. Results are gathered first, then the table is dropped,
// and only then are they checked, because a failing ASSERT leaves the test at once and would leave
// the table behind.
TEST(AccessSchema, ADeclaredCompanyTableGetsItsRulesRightsAndChangeFeed) {
  auto& backend = TestBackend::get();
  const Member three = backend.newMember(3);
  const Member one = backend.newMember(1);
  db::Connection owner(backend.conninfo());
  owner.execScript(
      "create table public.declared_rows (id text primary key, company_id text not null);"
      "select public.declare_company_table('declared_rows');"
      "select public.declare_company_table('declared_rows');");  // a second declaration changes nothing
  // kCompanyTables ends within its where clause, so one more condition narrows it to the new
  // table.
  auto declared = owner.exec(std::string(kCompanyTables) + " and c.relname = 'declared_rows'");
  auto granted = owner.exec("select has_table_privilege('vantorel_api', 'public.declared_rows', 'INSERT')");
  for (const auto* member : {&three, &one}) {
    for (const auto& company : member->companies) {
      // The company's id serves as the row's id too. With three companies and one, the table holds
      // four rows.
      owner.exec("insert into public.declared_rows values ($1, $1)", {company});
    }
  }
  // Counts as the given user, so the row rules apply: of the four rows, the first member should
  // see 3 and the second 1.
  auto seen = [&](const Member& member) {
    return db::runAsCaller(owner, member.userId, {"select count(*) from public.declared_rows", {}}).number(0, 0);
  };
  const long long seenByThree = seen(three);
  const long long seenByOne = seen(one);
  bool foreignInsertRefused = false;
  try {
    db::runAsCaller(owner, one.userId, {"insert into public.declared_rows values ('x', $1)", {three.companies[0]}});
  } catch (const db::DbError& error) {
    // Only the code for a refused right counts. Any other database error, such as a wrong column,
    // leaves the flag false and fails the check below.
    foreignInsertRefused = error.sqlstate == "42501";
  }
  owner.execScript("drop table public.declared_rows");
  EXPECT_EQ(seenByThree, 3);
  EXPECT_EQ(seenByOne, 1);
  EXPECT_TRUE(foreignInsertRefused);
  ASSERT_EQ(declared.rows(), 1);
  EXPECT_TRUE(declared.flag(0, 1));
  // Exactly one, although the table was declared twice: the second declaration added no further
  // policy.
  EXPECT_EQ(declared.number(0, 2), 1);
  EXPECT_TRUE(declared.flag(0, 3));
  EXPECT_TRUE(declared.flag(0, 4));
  EXPECT_TRUE(granted.flag(0, 0));
  // Not every table can be declared: for firms the function raises an error.
  EXPECT_THROW(owner.exec("select public.declare_company_table('firms')"), db::DbError);
  // Declaring tables is kept from the role the callers' roles belong to, so it cannot be reached
  // with their rights.
  auto callable = owner.exec("select has_function_privilege('vantorel_api', 'public.declare_company_table(text)', "
                             "'EXECUTE')");
  EXPECT_FALSE(callable.flag(0, 0));
}

// Works in a database of its own, because it tampers with the record of migrations and tries an
// edited one, which would disturb the shared schema.
TEST(AccessSchema, AnAppliedMigrationThatChangedStopsTheStart) {
  db::Connection admin(TestBackend::get().conninfo());
  // Removes what an interrupted run may have left. Dropping and creating are separate calls, as
  // PostgreSQL allows neither inside a transaction block.
  admin.execScript("drop database if exists migrations_check");
  admin.execScript("create database migrations_check");
  {
    // The appended dbname leads to the new database. The connection lives in this inner block so
    // that it is closed before the drop at the end, which PostgreSQL refuses while a session is
    // open.
    const std::string conninfo = TestBackend::get().conninfo() + " dbname=migrations_check";
    db::Connection database(conninfo);
    const std::vector<Migration> first{{"001_a.sql", "create table a (x int);"},
                                       {"002_b.sql", "create table b (x int);"}};
    // The result lists the migrations applied by this call, in order; a second run with the same
    // list finds both recorded and applies none.
    EXPECT_EQ(db::applyMigrations(database, first), (std::vector<std::string>{"001_a.sql", "002_b.sql"}));
    EXPECT_EQ(db::applyMigrations(database, first), std::vector<std::string>{});

    // Recorded before checksums were kept: the current text is taken as it.
    database.exec("update public.schema_migrations set checksum = null where name = '001_a.sql'");
    // A missing checksum is no mismatch: nothing is applied again, and the next check finds the
    // checksum of the present text filled in.
    EXPECT_EQ(db::applyMigrations(database, first), std::vector<std::string>{});
    EXPECT_EQ(database.exec("select checksum from public.schema_migrations where name = '001_a.sql'").text(0, 0),
              db::migrationChecksum(first[0].sql));

    // Edited after it was applied: refused, and nothing later is applied.
    const std::vector<Migration> edited{{"001_a.sql", "create table a (x int, y int);"},
                                        {"002_b.sql", "create table b (x int);"},
                                        {"003_c.sql", "create table c (x int);"}};
    // Only the first text differs, by the column y, and 003_c.sql is new. The changed checksum
    // must stop the run before the new migration, which to_regclass confirms: it gives null for a
    // table that does not exist.
    EXPECT_THROW(db::applyMigrations(database, edited), db::DbError);
    EXPECT_EQ(database.exec("select to_regclass('public.c') is null").flag(0, 0), true);
  }
  admin.execScript("drop database migrations_check");
}

}  // namespace vts::test
