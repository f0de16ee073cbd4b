/*
 * Plays both sides of an invitation: one member sends it, the mailed link is read from the outbox
 * table and opened on the test server, and the token in the redirect goes into the accepting call.
 * Sending comes first, because the lookup takes the newest mail row for that address.
 */
#include "support/invitations.h"

#include <gtest/gtest.h>

#include <regex>

#include "db/connection.h"
#include "support/test_backend.h"

namespace vts::test {

std::string invitationToken(const std::string& address) {
  auto& backend = TestBackend::get();
  db::Connection owner(backend.conninfo());
  auto mail = owner.exec(
      "select body from public.mail_outbox where recipient = $1 and kind = 'invitation' order by id desc limit 1",
      {address});
  if (mail.rows() == 0) return "";
  std::smatch link;
  const std::string body = mail.text(0, 0);
  if (!std::regex_search(body, link, std::regex("(https?://[^/\\s]+)(/\\S+)"))) return "";
  auto opened = httpRequest(backend.port(), boost::beast::http::verb::get, link[2].str());
  EXPECT_EQ(opened.status, 303) << opened.body;
  const std::string location = opened.header("Location");
  const std::string program = "vantorel://ftesa/";
  EXPECT_EQ(location.rfind(program, 0), 0u) << location;
  return location.rfind(program, 0) == 0 ? location.substr(program.size()) : "";
}

void inviteAndAccept(const Member& inviter, const std::string& company, const Member& invited) {
  const HttpAnswer sent = TestBackend::get().api(inviter).post(
      "/functions/v1/accountant-invite", Json{{"action", "send"}, {"company_id", company}, {"email", invited.email}});
  ASSERT_EQ(sent.status, 200) << sent.body;
  const HttpAnswer accepted =
      TestBackend::get().api(invited).rpc("accountant_invite_accept", Json{{"p_token", invitationToken(invited.email)}});
  // A failed ASSERT leaves just this function; the calling test goes on.
  ASSERT_EQ(accepted.status, 200) << accepted.body;
}

}  // namespace vts::test
