#include <gtest/gtest.h>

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
  int row = 0;
  for (const auto& example : filing_flag_examples::kExamples) {
    connection.exec("delete from public.employees where company_id = $1", {company});
    connection.exec("delete from public.rent_contracts where company_id = $1", {company});
    for (const char* letter = example.employees; *letter != '\0'; ++letter) {
      connection.exec("insert into public.employees (id, company_id, is_active) values ($1, $2, $3)",
                      {company + "-" + std::to_string(++row), company, *letter == 'a' ? "true" : "false"});
    }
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

TEST(DeadlineReminders, AVatReturnIsMailedTheChosenDaysBeforeAndOnTheDay) {
  const Member member = vatMember("Arta");
  for (const char* day : {"2026-03-16", "2026-03-17", "2026-03-18", "2026-03-20", "2026-03-20"}) pass(day);
  EXPECT_EQ(reminders(member), (std::vector<std::string>{"TV · Arta · 20.03.2026", "TV · Arta · 20.03.2026"}));
  auto body = owner().exec(
      "select body from public.mail_outbox where kind = 'deadline_reminder' and user_id = $1 order by id desc limit 1",
      {member.userId});
  EXPECT_NE(body.text(0, 0).find("Today is the deadline"), std::string::npos);
}

TEST(DeadlineReminders, ADeadlineMovedOffAWeekendCountsFromItsNewDay) {
  const Member member = vatMember("Blerta");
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

TEST(DeadlineReminders, NobodyRunsThePassThroughTheApi) {
  const Member member = TestBackend::get().newMember(1);
  const auto called =
      TestBackend::get().api(member).rpc("send_deadline_reminders", {{"p_today", "2026-03-17"}});
  EXPECT_GE(called.status, 400) << called.body;
}

}  // namespace vts::test
