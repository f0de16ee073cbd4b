/*
 * Checks the tax calendar and the reminder mails against the test database. A reminder test sets
 * up its own member and company, calls pass with a fixed day instead of today's date, and reads
 * the queued subjects back with reminders. A pass is not limited to one test's company, so
 * reminders looks only at the member's own mails. A subject holds a code, the company's name and
 * the due date, so the expected lists depend on the name given in the setup.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <thread>
#include <vector>

#include "db/connection.h"
#include "reminders/deadline_reminders.h"
#include "filing_flag_examples.h"
#include "support/test_backend.h"
#include "tax_calendar_examples.h"

namespace vts::test {

namespace {

// Opens a new session for each call. Session settings therefore do not carry over from one call to
// the next, and a result must hold its rows itself, as reminders reads it after the temporary
// connection is gone.
db::Connection owner() { return db::Connection(TestBackend::get().conninfo()); }

// The subjects of the reminders mailed to the member, in order.
std::vector<std::string> reminders(const Member& member) {
  auto mails = owner().exec(
      "select subject from public.mail_outbox where kind = 'deadline_reminder' and user_id = $1 order by id",
      {member.userId});
  std::vector<std::string> subjects;
  for (int i = 0; i < mails.rows(); ++i) subjects.push_back(mails.text(i, 0));
  return subjects;
}

void pass(const std::string& day) {
  auto connection = owner();
  sendDeadlineReminders(connection, day);
}

// A member whose one company files VAT and corporate tax and has no staff.
Member vatMember(const std::string& name) {
  Member member = TestBackend::get().newMember(1);
  owner().exec("update public.companies set name = $2, is_vat_registered = true, tax_regime = 'real' where id = $1",
               {member.companies.at(0), name});
  return member;
}

}  // namespace

TEST(TaxCalendar, TheServersCalendarFollowsTheSharedWorkedExamples) {
  auto connection = owner();
  for (const auto& example : tax_calendar_examples::kExamples) {
    // A month with nothing due makes string_agg give null, which coalesce turns into an empty
    // text. The aggregate sets no order, so the entries are expected in the order the function
    // returns them.
    auto rows = connection.exec(
        "select coalesce(string_agg(code || ' ' || due::text || ' ' || period, '; '), '')"
        "  from public.tax_calendar($1::date, $2::boolean, $3::boolean, $4::boolean, $5::boolean)",
        {example.month, example.payroll ? "true" : "false", example.rent ? "true" : "false",
         example.corporate ? "true" : "false", example.vat ? "true" : "false"});
    EXPECT_EQ(rows.text(0, 0), example.expected) << example.month;
  }
}

// What puts the wage return and the rent withholding into a company's
// calendar is the application's rule, held to the same worked examples.
TEST(TaxCalendar, TheServersFilingFlagsFollowTheSharedWorkedExamples) {
  const std::string company = TestBackend::get().newMember(1).companies.at(0);
  auto connection = owner();
  // Runs on through all examples, so no id is used twice, while the staff and contracts themselves
  // are cleared before each example.
  int row = 0;
  for (const auto& example : filing_flag_examples::kExamples) {
    connection.exec("delete from public.employees where company_id = $1", {company});
    connection.exec("delete from public.rent_contracts where company_id = $1", {company});
    // One letter is one employee, active for a and inactive for anything else: "aa" makes two
    // active ones.
    for (const char* letter = example.employees; *letter != '\0'; ++letter) {
      connection.exec("insert into public.employees (id, company_id, is_active) values ($1, $2, $3)",
                      {company + "-" + std::to_string(++row), company, *letter == 'a' ? "true" : "false"});
    }
    // Two letters make one contract, active or not and withholding or not: "aw" is an active one
    // that withholds. The text must have an even length, or the step of 2 would jump over the
    // closing zero.
    for (const char* pair = example.rents; *pair != '\0'; pair += 2) {
      connection.exec(
          "insert into public.rent_contracts (id, company_id, is_active, withholds) values ($1, $2, $3, $4)",
          {company + "-" + std::to_string(++row), company, pair[0] == 'a' ? "true" : "false",
           pair[1] == 'w' ? "true" : "false"});
    }
    auto flags = connection.exec(
        "select f.payroll::text || ' ' || f.rent::text from public.companies c, public.filing_flags(c) f"
        " where c.id = $1",
        {company});
    EXPECT_EQ(flags.text(0, 0), std::string(example.payroll ? "true" : "false") + " " +
                                    (example.rent ? "true" : "false"))
        << example.employees << " / " << example.rents;
  }
}

// The deadline is 20 March. The 16th is four days before it and the 18th two, so neither mails;
// the 17th, three days before, and the 20th do, and the second pass on the 20th adds nothing.
TEST(DeadlineReminders, AVatReturnIsMailedTheChosenDaysBeforeAndOnTheDay) {
  const Member member = vatMember("Arta");
  for (const char* day : {"2026-03-16", "2026-03-17", "2026-03-18", "2026-03-20", "2026-03-20"}) pass(day);
  EXPECT_EQ(reminders(member), (std::vector<std::string>{"TV · Arta · 20.03.2026", "TV · Arta · 20.03.2026"}));
  // Both subjects are the same, so the text of the newest mail has to show that it is the one for
  // the day itself.
  auto body = owner().exec(
      "select body from public.mail_outbox where kind = 'deadline_reminder' and user_id = $1 order by id desc limit 1",
      {member.userId});
  EXPECT_NE(body.text(0, 0).find("Today is the deadline"), std::string::npos);
}

TEST(DeadlineReminders, ADeadlineMovedOffAWeekendCountsFromItsNewDay) {
  const Member member = vatMember("Blerta");
  // With one day's notice, the deadline moved to Monday the 21st mails on the 20th and the 21st.
  // Counted from the Sunday, the 19th would have mailed as well.
  owner().exec("update public.profiles set reminder_days = 1 where id = $1", {member.userId});
  // 20 September 2026 is a Sunday.
  for (const char* day : {"2026-09-19", "2026-09-20", "2026-09-21"}) pass(day);
  EXPECT_EQ(reminders(member), (std::vector<std::string>{"TV · Blerta · 21.09.2026", "TV · Blerta · 21.09.2026"}));
}

TEST(DeadlineReminders, UnpaidInstalmentsOfAgreementsThatStandAreMailed) {
  const Member member = TestBackend::get().newMember(1);
  const std::string company = member.companies.at(0);
  owner().exec("update public.companies set name = 'Dea', is_vat_registered = false where id = $1", {company});
  const auto agreement = [&](const std::string& id, const std::string& status, const std::string& instalments) {
    owner().exec(
        "insert into public.tax_agreements (id, company_id, number, signed_on, first_due, months, status, instalments)"
        " values ($1, $2, $1, '2026-01-05', '2026-02-10', 12, $3, $4::jsonb)",
        {id, company, status, instalments});
  };
  // Two instalments fall due on the same day, one of them already paid, and the broken agreement
  // holds a third, so one mail is left. The pass on 8 May is three days before.
  agreement(member.userId + "-a", "active",
            R"([{"n": 1, "due": "2026-05-11", "amount": 100}, {"n": 2, "due": "2026-05-11", "amount": 100,
                "paid_on": "2026-05-01"}])");
  agreement(member.userId + "-b", "broken", R"([{"n": 1, "due": "2026-05-11", "amount": 100}])");
  pass("2026-05-08");
  EXPECT_EQ(reminders(member), (std::vector<std::string>{"ATK · Dea · 11.05.2026"}));
}

TEST(DeadlineReminders, OnlyUsersWhoAskGetThemAndOnlyForTheirOwnFirm) {
  const Member quiet = vatMember("Quiet");
  const Member other = vatMember("Other");
  owner().exec("update public.profiles set reminder_email = false where id = $1", {quiet.userId});
  pass("2026-03-17");
  EXPECT_TRUE(reminders(quiet).empty());
  EXPECT_EQ(reminders(other), (std::vector<std::string>{"TV · Other · 20.03.2026"}));
}

TEST(DeadlineReminders, TwoServersRunningThePassAtOnceSendOneMail) {
  const Member member = vatMember("Twin");
  std::vector<std::thread> servers;
  // Each thread's pass opens a connection of its own, so the two compete as separate sessions.
  // However they interleave, one mail must remain.
  for (int i = 0; i < 2; ++i) servers.emplace_back([] { pass("2027-04-17"); });
  for (auto& server : servers) server.join();
  // 20 April 2027 is a Tuesday; the quarter's advance (15 April) is past.
  EXPECT_EQ(reminders(member), (std::vector<std::string>{"TV · Twin · 20.04.2027"}));
}

// Staff who have all left still leave a wage return to file, as the
// deadlines page shows: the pass reminds of it too.
TEST(DeadlineReminders, ACompanyWhoseStaffHaveAllLeftIsRemindedOfItsWageReturn) {
  const Member member = TestBackend::get().newMember(1);
  const std::string company = member.companies.at(0);
  owner().exec("update public.companies set name = 'Gent', is_vat_registered = false where id = $1", {company});
  owner().exec("insert into public.employees (id, company_id, is_active) values ($1, $2, false)",
               {company + "-left", company});
  // 15 June 2026 is a Monday; June has no quarterly or annual filing.
  pass("2026-06-12");
  EXPECT_EQ(reminders(member), (std::vector<std::string>{"WM · Gent · 15.06.2026"}));
}

// What would stop the pass for everybody is refused when written, by a
// member and by an address of no firm alike; a row stored before the bounds
// costs only its own firm's mails, and every other firm is mailed.
TEST(DeadlineReminders, ARowThePassCannotReadCostsOnlyItsOwnFirmsMails) {
  auto& backend = TestBackend::get();
  const Member good = vatMember("Hana");
  const Member badDays = vatMember("Iliria");
  const Member badPlan = vatMember("Jeta");
  const std::string loner = "loner-" + good.userId + "@test.vantorel";
  std::string lonerId = backend.admin({"create-user", loner, "loner-secret", "Loner"});
  // Drops the newlines at the end of the command's output, which would otherwise land in the
  // request path built from the id. If there were nothing else, find_last_not_of gives npos, npos
  // + 1 is 0, and the text becomes empty.
  lonerId.erase(lonerId.find_last_not_of('\n') + 1);
  const ApiClient lonerApi = backend.api(backend.signIn(loner, "loner-secret").at("access_token").get<std::string>());
  const ApiClient goodApi = backend.api(good);

  struct Writer {
    const ApiClient* api;
    std::string id;
  };
  for (const Writer& writer : {Writer{&goodApi, good.userId}, Writer{&lonerApi, lonerId}}) {
    for (const Json& days : {Json(2147483647), Json(-2147483648LL), Json(0), Json(4), Json(8), Json(366)}) {
      const auto refused = writer.api->patch("/rest/v1/profiles?id=eq." + writer.id, Json{{"reminder_days", days}});
      EXPECT_EQ(refused.status, 400) << days << ": " << refused.body;
      EXPECT_NE(refused.body.find("profiles.reminder_days"), std::string::npos) << refused.body;
    }
    // 3 has to come last: good's profile keeps it, and the pass on 17 March mails three days
    // before the 20th.
    for (int days : {1, 2, 5, 7, 3}) {
      EXPECT_EQ(writer.api->patch("/rest/v1/profiles?id=eq." + writer.id, Json{{"reminder_days", days}}).status, 204);
    }
  }
  const auto plan = [](const Json& n) {
    return Json::array({Json{{"n", n}, {"due", "2026-03-20"}, {"amount", 100}}});
  };
  int number = 0;
  // Two fractions, a negative number, one that is too large and a text that looks like a number.
  // The index in the message counts from 1, so [1] is the first instalment.
  for (const Json& n : {Json(1.5), Json(0.001), Json(-1), Json(601), Json("2")}) {
    const std::string id = good.userId + "-plan" + std::to_string(++number);
    const auto refused = goodApi.upsert("tax_agreements", Json{{"id", id}, {"company_id", good.companies[0]},
                                                                {"signed_on", "2026-01-05"}, {"first_due", "2026-02-10"},
                                                                {"months", 12}, {"instalments", plan(n)}});
    EXPECT_EQ(refused.status, 400) << n << ": " << refused.body;
    EXPECT_NE(refused.body.find("tax_agreements.instalments[1].n"), std::string::npos) << refused.body;
  }
  // No status is given, so the column's default has to count as an agreement that stands, or the
  // ATK mail expected below would be missing.
  ASSERT_EQ(goodApi
                .upsert("tax_agreements", Json{{"id", good.userId + "-plan"}, {"company_id", good.companies[0]},
                                               {"number", "MA-1"}, {"signed_on", "2026-01-05"},
                                               {"first_due", "2026-02-10"}, {"months", 12}, {"instalments", plan(2)}})
                .status,
            201);

  // Rows stored before the bounds.
  {
    // The writes need the very session in which the replica role was set: it keeps ordinary
    // triggers from firing and so lets in values that the API refuses. The block ends that session
    // before the pass runs.
    auto connection = owner();
    connection.exec("set session_replication_role = replica");
    connection.exec("update public.profiles set reminder_days = 2147483647 where id = $1", {badDays.userId});
    connection.exec(
        "insert into public.tax_agreements (id, company_id, number, signed_on, first_due, months, instalments)"
        " values ($1, $2, 'MA-2', '2026-01-05', '2026-02-10', 12, $3::jsonb)",
        {badPlan.userId + "-plan", badPlan.companies[0], plan(1.5).dump()});
  }
  pass("2026-03-17");
  std::vector<std::string> mailed = reminders(good);
  // Sorted, because the order in which one firm's mails are queued is not part of the rule.
  std::sort(mailed.begin(), mailed.end());
  EXPECT_EQ(mailed, (std::vector<std::string>{"ATK · Hana · 20.03.2026", "TV · Hana · 20.03.2026"}));
  EXPECT_TRUE(reminders(badDays).empty());
  // Jeta's VAT return is due the same day and has nothing wrong with it, yet it is not mailed
  // either: one unreadable instalment costs the firm all its mails of this pass.
  EXPECT_TRUE(reminders(badPlan).empty());

  // Those rows still load, and an edit of another column is taken; the old
  // value written again as a change is not.
  const ApiClient days = backend.api(badDays);
  EXPECT_EQ(days.patch("/rest/v1/profiles?id=eq." + badDays.userId, Json{{"name", "Iliria B."}}).status, 204);
  EXPECT_EQ(days.get("/rest/v1/profiles?select=reminder_days&id=eq." + badDays.userId).json(),
            Json::array({Json{{"reminder_days", 2147483647}}}));
  const ApiClient planned = backend.api(badPlan);
  const std::string agreement = "/rest/v1/tax_agreements?id=eq." + badPlan.userId + "-plan";
  EXPECT_EQ(planned.get(agreement + "&select=instalments").json().at(0).at("instalments"), plan(1.5));
  EXPECT_EQ(planned.patch(agreement, Json{{"number", "MA-2b"}}).status, 204);
  // 2.5 is no more whole than the stored 1.5: a row already out of bounds can be edited in other
  // columns, but takes no new value of that kind.
  EXPECT_EQ(planned.patch(agreement, Json{{"instalments", plan(2.5)}}).status, 400);
  EXPECT_EQ(goodApi.get("/rest/v1/companies?select=id").json().size(), 1u);
}

TEST(DeadlineReminders, NobodyRunsThePassThroughTheApi) {
  const Member member = TestBackend::get().newMember(1);
  const auto called =
      TestBackend::get().api(member).rpc("send_deadline_reminders", {{"p_today", "2026-03-17"}});
  // Any status from 400 up will do, as it is the refusal that counts and not its form.
  EXPECT_GE(called.status, 400) << called.body;
}

}  // namespace vts::test
