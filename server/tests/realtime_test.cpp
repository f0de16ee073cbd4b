#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "support/realtime_client.h"
#include "support/test_backend.h"

namespace vts::test {

namespace {

std::unique_ptr<RealtimeClient> listenAs(const Member& member, const std::string& channel, const Json& listener) {
  auto client = std::make_unique<RealtimeClient>(TestBackend::get().port(), TestBackend::kApiKey);
  client->send({{"type", "access_token"}, {"token", member.accessToken()}});
  client->send({{"type", "join"}, {"channel", channel}, {"listeners", Json::array({listener})}});
  auto joined = client->receive();
  EXPECT_TRUE(joined.has_value());
  if (joined) {
    EXPECT_EQ(*joined, Json({{"type", "joined"}, {"channel", channel}}));
  }
  return client;
}

}  // namespace

TEST(Realtime, ChangesReachOnlyUsersWhoMaySeeTheCompany) {
  auto& backend = TestBackend::get();
  const Member a = backend.newMember(1);
  const Member b = backend.newMember(1);
  const std::string companyA = a.companies[0];
  auto socketA = listenAs(a, "partners:" + companyA,
                          {{"id", 1}, {"event", "*"}, {"schema", "public"}, {"table", "partners"},
                           {"filter", "company_id=eq." + companyA}});
  // B listens to every partner change and to every company change.
  auto socketB = listenAs(b, "everything", {{"id", 7}, {"event", "*"}, {"schema", "public"}, {"table", "partners"}});

  ASSERT_EQ(backend.api(a).upsert("partners", Json{{"id", a.userId + "-p"}, {"company_id", companyA}}).status, 201);
  auto change = socketA->receive();
  ASSERT_TRUE(change.has_value());
  EXPECT_EQ(change->dump(), Json({{"type", "change"}, {"channel", "partners:" + companyA}, {"listener", 1},
                                  {"event", "INSERT"}, {"schema", "public"}, {"table", "partners"},
                                  {"id", a.userId + "-p"}, {"company_id", companyA}})
                                .dump());

  // Changes are fanned out in order: B's first event is his own, so A's never reached him.
  ASSERT_EQ(backend.api(b).upsert("partners", Json{{"id", b.userId + "-p"}, {"company_id", b.companies[0]}}).status,
            201);
  auto first = socketB->receive();
  ASSERT_TRUE(first.has_value());
  EXPECT_EQ(first->at("id"), b.userId + "-p");
  EXPECT_EQ(first->at("listener"), 7);
  // ...and A's filter kept B's change from A.
  EXPECT_FALSE(socketA->receive(std::chrono::milliseconds(300)).has_value());
}

// The changes are handed to the I/O threads, and each socket waits for its
// user's access answer on its own: still every socket gets every change of
// a burst, once and in the order written, and another firm none of them.
TEST(Realtime, FiftySubscribersOfACompanyEachReceiveABurstInOrder) {
  auto& backend = TestBackend::get();
  const Member a = backend.newMember(1);
  const Member b = backend.newMember(1);
  const std::string company = a.companies[0];
  std::vector<std::unique_ptr<RealtimeClient>> subscribers;
  for (int i = 0; i < 50; ++i) {
    subscribers.push_back(listenAs(a, "partners:" + company,
                                   {{"id", i}, {"table", "partners"}, {"filter", "company_id=eq." + company}}));
  }
  auto outsider = listenAs(b, "all partners", {{"id", 1}, {"table", "partners"}});

  auto idOf = [&](int i) {
    std::string number = std::to_string(i);
    return a.userId + "-burst-" + std::string(3 - number.size(), '0') + number;
  };
  Json rows = Json::array();
  for (int i = 0; i < 500; ++i) rows.push_back(Json{{"id", idOf(i)}, {"company_id", company}});
  ASSERT_EQ(backend.api(a).upsert("partners", rows).status, 201);
  // A last change after the burst: whatever comes before it is the burst alone.
  ASSERT_EQ(backend.api(a).upsert("partners", Json{{"id", idOf(999)}, {"company_id", company}}).status, 201);

  for (int s = 0; s < 50; ++s) {
    for (int i = 0; i <= 500; ++i) {
      auto change = subscribers[s]->receive();
      ASSERT_TRUE(change.has_value()) << "subscriber " << s << " got " << i << " changes";
      ASSERT_EQ(change->at("id"), idOf(i < 500 ? i : 999)) << "subscriber " << s << ", change " << i;
      ASSERT_EQ(change->at("listener"), s);
      ASSERT_EQ(change->at("event"), "INSERT");
    }
  }
  EXPECT_FALSE(outsider->receive(std::chrono::milliseconds(300)).has_value());
}

TEST(Realtime, DeletedCompanyIsAnnouncedToItsFirm) {
  auto& backend = TestBackend::get();
  const Member a = backend.newMember(1);
  auto socket = listenAs(a, "companies", {{"id", 2}, {"event", "DELETE"}, {"table", "companies"}});
  ASSERT_EQ(backend.api(a).rpc("delete_company", Json{{"p_id", a.companies[0]}}).status, 200);
  auto change = socket->receive();
  ASSERT_TRUE(change.has_value());
  EXPECT_EQ(change->at("event"), "DELETE");
  EXPECT_EQ(change->at("id"), a.companies[0]);
}

TEST(Realtime, RefusesUnknownTablesAndTokens) {
  auto& backend = TestBackend::get();
  RealtimeClient client(backend.port(), TestBackend::kApiKey);
  client.send({{"type", "access_token"}, {"token", "forged"}});
  auto refused = client.receive();
  ASSERT_TRUE(refused.has_value());
  EXPECT_EQ(refused->at("type"), "error");
  EXPECT_EQ(refused->at("message"), "JWT invalid");
  const std::vector<std::pair<Json, std::string>> cases = {
      {{{"id", 1}, {"table", "nothing"}}, "unknown table \"nothing\""},
      {{{"id", 1}, {"table", "partners"}, {"filter", "colour=eq.red"}}, "column partners.colour does not exist"},
      {{{"id", 1}, {"table", "partners"}, {"event", "TRUNCATE"}}, "unknown event \"TRUNCATE\""},
  };
  for (const auto& [listener, message] : cases) {
    client.send({{"type", "join"}, {"channel", "c"}, {"listeners", Json::array({listener})}});
    auto answer = client.receive();
    ASSERT_TRUE(answer.has_value());
    EXPECT_EQ(answer->dump(), Json({{"type", "error"}, {"channel", "c"}, {"message", message}}).dump());
  }
}

}  // namespace vts::test
