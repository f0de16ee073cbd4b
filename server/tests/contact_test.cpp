/*
 * Drives the contact function and the firms endpoint over HTTP as various callers, then checks the
 * outcome in the database. Requests go through an ApiClient bound to one member, while the checks
 * open an owner connection, because the API itself does not let members read the reports. A sent
 * report should leave a row in contact_reports and a mail in mail_outbox, both found by user id.
 * Each test makes new members, so its counts start at zero and do not depend on the other tests.
 */
#include <gtest/gtest.h>

#include <string>

#include "db/connection.h"
#include "support/test_backend.h"

namespace vts::test {

namespace {

// The defaults form a report that is accepted, so a refusal in a test comes from the one thing
// that test changed.
Json report(const std::string& message, const std::string& name = "Ana") {
  return {{"name", name}, {"email", "ana@example.com"}, {"office", "Vantorel · Defect / error"}, {"message", message}};
}

HttpAnswer send(const ApiClient& api, const Json& body) { return api.post("/functions/v1/contact", body); }

// Only mails of kind 'contact' count, so other mail queued for the same user cannot disturb the
// totals. Callers read the columns by position: 0 recipient, 1 subject, 2 body.
db::Result mailsTo(const std::string& userId) {
  db::Connection owner(TestBackend::get().conninfo());
  return owner.exec(
      "select recipient, subject, body from public.mail_outbox where kind = 'contact' and user_id = $1 order by id",
      {userId});
}

}  // namespace

TEST(Contact, KeepsTheReportAndMailsItToTheOperator) {
  const Member member = TestBackend::get().newMember(0);
  const auto answer = send(TestBackend::get().api(member), report("The list of invoices\ndoes not load"));
  ASSERT_EQ(answer.status, 200) << answer.body;

  db::Connection owner(TestBackend::get().conninfo());
  auto kept = owner.exec("select name, office, message from public.contact_reports where user_id = $1", {member.userId});
  ASSERT_EQ(kept.rows(), 1);
  EXPECT_EQ(kept.text(0, 2), "The list of invoices\ndoes not load");
  auto mails = mailsTo(member.userId);
  ASSERT_EQ(mails.rows(), 1);
  EXPECT_EQ(mails.text(0, 0), "support@test.vantorel");
  EXPECT_EQ(mails.text(0, 1), "Problem report: Vantorel · Defect / error");
  EXPECT_NE(mails.text(0, 2).find(member.email), std::string::npos);

  // Nobody reads the reports through the API, not even their sender.
  const auto read = TestBackend::get().api(member).get("/rest/v1/contact_reports");
  EXPECT_GE(read.status, 400);
  EXPECT_EQ(read.body.find("does not load"), std::string::npos);
}

TEST(Contact, RefusesCallersWithoutASessionOrWithAForgedOne) {
  const Member member = TestBackend::get().newMember(0);
  std::string forged = member.accessToken();
  // The replacement always differs from the character it replaces: 'A' becomes 'B' and anything
  // else becomes 'A'. The token keeps its length.
  forged[forged.size() - 3] = forged[forged.size() - 3] == 'A' ? 'B' : 'A';
  // The last caller has a genuine token, so its 401 can come only from the wrong key.
  const ApiClient callers[] = {TestBackend::get().api(), TestBackend::get().api(forged),
                               ApiClient(TestBackend::get().port(), "wrong-key", member.accessToken())};
  for (const ApiClient& caller : callers) EXPECT_EQ(send(caller, report("It stops")).status, 401);

  // A session ended by the inactivity sign-out is over for the server too.
  ASSERT_EQ(TestBackend::get().api(member).post("/auth/v1/logout", Json::object()).status, 204);
  EXPECT_EQ(send(TestBackend::get().api(member), report("It stops")).status, 401);
  EXPECT_EQ(mailsTo(member.userId).rows(), 0);
}

TEST(Contact, RefusesMalformedAndOversizedReports) {
  const Member member = TestBackend::get().newMember(0);
  const ApiClient api = TestBackend::get().api(member);
  Json missing = report("It stops");
  missing.erase("email");
  Json numeric = report("It stops");
  numeric["message"] = 42;
  struct Case {
    const char* name;
    Json body;
    int status;
  };
  // Too much content is answered with 413, a wrong shape with 400.
  const Case cases[] = {
      {"a megabyte", report(std::string(1000 * 1000, 'x')), 413},
      {"5,001 characters", report(std::string(5001, 'x')), 413},
      {"a long name", report("It stops", std::string(201, 'n')), 413},
      {"a field missing", missing, 400},
      {"a number", numeric, 400},
      {"no object", Json::array({"It stops"}), 400},
      // Characters, not bytes: 5,000 two-byte letters are within the limit.
      {"5,000 letters", report([] {
         // In UTF-8 this makes 10,000 bytes; a limit counted in bytes would answer 413 here.
         std::string text;
         for (int i = 0; i < 5000; ++i) text += "ë";
         return text;
       }()),
       200},
  };
  for (const Case& c : cases) EXPECT_EQ(send(api, c.body).status, c.status) << c.name;
  // Of all the cases only the last is accepted, hence one mail.
  EXPECT_EQ(mailsTo(member.userId).rows(), 1);
}

TEST(Contact, AUserSendsAtMostTenReportsAnHour) {
  const Member member = TestBackend::get().newMember(0);
  const Member other = TestBackend::get().newMember(0);
  const ApiClient api = TestBackend::get().api(member);
  // An assertion, since the next send proves the limit only if all ten before it were accepted.
  for (int i = 0; i < 10; ++i) ASSERT_EQ(send(api, report("Report " + std::to_string(i))).status, 200) << i;
  EXPECT_EQ(send(api, report("One too many")).status, 429);
  // The limit is counted per user: another member still gets through.
  EXPECT_EQ(send(TestBackend::get().api(other), report("Mine")).status, 200);
  db::Connection owner(TestBackend::get().conninfo());
  EXPECT_EQ(owner.exec("select count(*) from public.contact_reports where user_id = $1", {member.userId}).text(0, 0),
            "10");
}

// The office switch and the bank list belong to the firm: another firm's
// member changes neither.
TEST(FirmSettingsAccess, AnotherFirmsOfficeFlagAndBanksCannotBeChanged) {
  const Member owner = TestBackend::get().newMember(1);
  const Member stranger = TestBackend::get().newMember(1);
  const auto changed = TestBackend::get().api(stranger).patch(
      "/rest/v1/firms?id=eq." + owner.firmId, {{"is_office", true}, {"banks", Json::array({"Stranger Bank"})}});
  // The exact status is left open, short of a server error; the row read next decides whether
  // anything changed.
  EXPECT_LT(changed.status, 500) << changed.body;
  db::Connection database(TestBackend::get().conninfo());
  auto row = database.exec("select is_office, banks::text from public.firms where id = $1", {owner.firmId});
  ASSERT_EQ(row.rows(), 1);
  EXPECT_FALSE(row.flag(0, 0));
  EXPECT_EQ(row.text(0, 1), "[]");

  // The same kind of change by the firm's own member succeeds, which shows that the stranger's was
  // stopped by whose firm it is, not by its content.
  const auto own = TestBackend::get().api(owner).patch(
      "/rest/v1/firms?id=eq." + owner.firmId, {{"is_office", true}, {"banks", Json::array({"Own Bank"})}});
  EXPECT_LT(own.status, 300) << own.body;
  row = database.exec("select is_office, banks::text from public.firms where id = $1", {owner.firmId});
  EXPECT_TRUE(row.flag(0, 0));
  EXPECT_EQ(row.text(0, 1), "[\"Own Bank\"]");
}

}  // namespace vts::test
