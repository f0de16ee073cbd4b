/*
 * Follows a row change from a REST or SQL write to the messages a realtime socket receives.
 * listenAs opens a socket and returns once its join is answered; the test then writes, reads the
 * changes back one by one and compares a change's record with what restRow reads. Numbering starts
 * at 1 with each join, so an exact seq also shows that nothing was lost or sent twice before it.
 * That nothing arrives is checked by a receive with a short wait.
 */
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "db/connection.h"
#include "realtime/change_records.h"
#include "support/eventually.h"
#include "support/realtime_client.h"
#include "support/test_backend.h"

namespace vts::test {

namespace {

// The token goes first so that the join is made as the member, and waiting for joined makes sure
// that a change written after the return falls under the listener. The token must bring no answer
// of its own, as the first message received is taken for the join's. Failures are only recorded:
// ASSERT cannot be used in a function that returns a value.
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

// The row as a REST read of "*" gives it.
Json restRow(const Member& member, const std::string& table, const std::string& id) {
  auto read = TestBackend::get().api(member).get("/rest/v1/" + table + "?select=*&id=eq." + id);
  EXPECT_EQ(read.status, 200) << read.body;
  const Json rows = read.json();
  // Gives null unless exactly one row came back; a record that holds a row never equals null, so
  // the caller's comparison fails.
  return rows.is_array() && rows.size() == 1 ? rows[0] : Json();
}

}  // namespace

// B sets no filter, so only the access rule can keep A's change from him.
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
  // Compared as text, so a member too many or too few fails just as a wrong value does. The
  // listener must repeat the id given at the join.
  EXPECT_EQ(change->dump(), Json({{"type", "change"}, {"channel", "partners:" + companyA}, {"listener", 1},
                                  {"seq", 1}, {"event", "INSERT"}, {"schema", "public"}, {"table", "partners"},
                                  {"id", a.userId + "-p"}, {"company_id", companyA},
                                  {"record", restRow(a, "partners", a.userId + "-p")}})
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
// a burst with its row, once, in the order written and numbered without a
// gap, and another firm none of them.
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

  // Pads to three digits: 7 becomes -burst-007, and the ids sort as text in the order of their
  // numbers. A number over 999 must not be passed, as 3 - number.size() is unsigned and would wrap
  // to a huge length.
  auto idOf = [&](int i) {
    std::string number = std::to_string(i);
    return a.userId + "-burst-" + std::string(3 - number.size(), '0') + number;
  };
  Json rows = Json::array();
  for (int i = 0; i < 500; ++i) rows.push_back(Json{{"id", idOf(i)}, {"company_id", company}});
  ASSERT_EQ(backend.api(a).upsert("partners", rows).status, 201);
  // A last change after the burst: whatever comes before it is the burst alone.
  ASSERT_EQ(backend.api(a).upsert("partners", Json{{"id", idOf(999)}, {"company_id", company}}).status, 201);

  // The subscribers are read one after the other, so the changes for the later ones pile up
  // meanwhile and must still be complete. Each reads 501: position 500 is the row idOf(999), with
  // seq 501.
  for (int s = 0; s < 50; ++s) {
    for (int i = 0; i <= 500; ++i) {
      auto change = subscribers[s]->receive();
      ASSERT_TRUE(change.has_value()) << "subscriber " << s << " got " << i << " changes";
      ASSERT_EQ(change->at("id"), idOf(i < 500 ? i : 999)) << "subscriber " << s << ", change " << i;
      ASSERT_EQ(change->at("listener"), s);
      ASSERT_EQ(change->at("seq"), i + 1);
      ASSERT_EQ(change->at("event"), "INSERT");
      ASSERT_EQ(change->at("record").at("id"), change->at("id"));
    }
  }
  // The outsider named no company, so its silence shows the access rule at work and not a filter.
  EXPECT_FALSE(outsider->receive(std::chrono::milliseconds(300)).has_value());
}

// Inserts and updates of a company table carry the row as a REST read
// gives it, a deletion only the id; a row too large to travel is left for
// the client to read. Another firm's socket, and one without a token, get
// nothing of it.
TEST(Realtime, ChangesOfCompanyRowsCarryTheRow) {
  auto& backend = TestBackend::get();
  const Member a = backend.newMember(1);
  const Member b = backend.newMember(1);
  const std::string company = a.companies[0];
  const std::string id = a.userId + "-cash";
  const Json listener = {{"id", 1}, {"table", "cash_movements"}};
  auto socket = listenAs(a, "cash", {{"id", 1}, {"table", "cash_movements"}, {"filter", "company_id=eq." + company}});
  auto outsider = listenAs(b, "cash", listener);
  RealtimeClient anonymous(backend.port(), TestBackend::kApiKey);
  anonymous.send({{"type", "join"}, {"channel", "cash"}, {"listeners", Json::array({listener})}});
  ASSERT_TRUE(anonymous.receive().has_value());  // joined

  const auto api = backend.api(a);
  const std::string row = "/rest/v1/cash_movements?id=eq." + id;
  // One write and what its change must carry. The cases form a sequence on a single row: the
  // updates need the inserted row, and the deletion comes last.
  struct Case {
    std::string event;
    std::function<int()> write;
    // The enumerators belong to Case, so row in the lambdas below still means the request path,
    // while the expectation is written Case::row.
    enum { row, omitted, none } record;
  };
  const std::vector<Case> cases = {
      {"INSERT",
       [&] {
         // The quotes and the backslash need escaping in JSON and must come through the change
         // exactly as through the REST read.
         return api.upsert("cash_movements", Json{{"id", id}, {"company_id", company}, {"date", "2026-12-01"},
                                                  {"amount", 1250}, {"description", "Arka \"A\"\\ 1"}})
             .status;
       },
       Case::row},
      {"UPDATE", [&] { return api.patch(row, Json{{"kind", "out"}, {"description", nullptr}}).status; }, Case::row},
      {"UPDATE",
       [&] { return api.patch(row, Json{{"description", std::string(ChangeRecords::kRecordBytes + 1, 'x')}}).status; },
       Case::omitted},
      {"DELETE", [&] { return api.del(row).status; }, Case::none},
  };
  int seq = 0;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.event + " #" + std::to_string(seq + 1));
    const int status = c.write();
    ASSERT_TRUE(status == 201 || status == 204) << status;
    auto change = socket->receive();
    ASSERT_TRUE(change.has_value());
    EXPECT_EQ(change->at("event"), c.event);
    EXPECT_EQ(change->at("seq"), ++seq);
    EXPECT_EQ(change->at("id"), id);
    // Both members are checked in every case: a row sent whole must not be marked as omitted, and
    // a deletion carries neither.
    EXPECT_EQ(change->contains("record"), c.record == Case::row);
    EXPECT_EQ(change->contains("record_omitted"), c.record == Case::omitted);
    if (c.record == Case::row) {
      // restRow gives the row as it stands now, so each change has to be read and compared before
      // the next case writes.
      EXPECT_EQ(change->at("record"), restRow(a, "cash_movements", id));
    } else if (c.record == Case::omitted) {
      EXPECT_EQ(change->at("record_omitted"), true);
    }
  }
  EXPECT_FALSE(outsider->receive(std::chrono::milliseconds(300)).has_value());
  EXPECT_FALSE(anonymous.receive(std::chrono::milliseconds(100)).has_value());
}

// A stored book's change carries every column but its rows, which the
// lists read by id for a download; a REST read still gives them. Nobody
// reaches the list of left-out columns or changes it.
TEST(Realtime, ABooksChangeCarriesTheBookWithoutItsRows) {
  auto& backend = TestBackend::get();
  const Member a = backend.newMember(1);
  const std::string company = a.companies[0];
  const std::string id = a.userId + "-book";
  auto socket = listenAs(a, "books", {{"id", 1}, {"table", "atk_books"}, {"filter", "company_id=eq." + company}});
  Json rows = Json::array();
  for (int i = 0; i < 400; ++i)
    rows.push_back(Json::array({i + 1, "05.03.2025", "F-" + std::to_string(i), "Drita", "810", 118.0}));
  const Json book = {{"id", id},     {"company_id", company}, {"kind", "sales"},  {"period", "2025-03"},
                     {"rows", rows}, {"rows_count", 400},     {"total", 47200.0}};
  const auto api = backend.api(a);
  ASSERT_EQ(api.upsert("atk_books", book).status, 201);
  auto change = socket->receive();
  ASSERT_TRUE(change.has_value());
  ASSERT_TRUE(change->contains("record")) << change->dump().substr(0, 300);
  // The REST row is first shown to hold all 400 rows; erasing them is then the one difference
  // allowed between it and the change's record, and any other missing column fails the comparison.
  Json expected = restRow(a, "atk_books", id);
  ASSERT_EQ(expected.at("rows").size(), 400u);
  expected.erase("rows");
  EXPECT_EQ(change->at("record"), expected);

  // Only a 200 is ruled out here, as it matters that the calls are refused and not with which
  // status. The function is tried as a member and then with no member given.
  EXPECT_NE(api.get("/rest/v1/change_feed_omitted_columns?select=*").status, 200);
  EXPECT_NE(api.rpc("omit_from_change_feed", {{"p_table", "partners"}, {"p_column", "name"}}).status, 200);
  EXPECT_NE(backend.api().rpc("omit_from_change_feed", {{"p_table", "partners"}, {"p_column", "name"}}).status, 200);
  // The name must still arrive in a partner's change, so the refused calls had no effect on what
  // the feed sends.
  const std::string partner = a.userId + "-named";
  auto partners = listenAs(a, "partners", {{"id", 1}, {"table", "partners"}, {"filter", "company_id=eq." + company}});
  ASSERT_EQ(api.upsert("partners", Json{{"id", partner}, {"company_id", company}, {"name", "Drita"}}).status, 201);
  auto named = partners->receive();
  ASSERT_TRUE(named.has_value());
  EXPECT_EQ(named->at("record").value("name", ""), "Drita");
}

// The rows are read after the commit: a row inserted and deleted in one
// transaction is announced by its deletion alone, and a row moved to
// another company or given another id is first deleted where it was, then
// goes out only with the change that names its new company and id.
TEST(Realtime, RowsAreReadAsCommitted) {
  auto& backend = TestBackend::get();
  const Member a = backend.newMember(2);
  const std::string first = a.companies[0];
  const std::string second = a.companies[1];
  const std::string gone = a.userId + "-gone", moved = a.userId + "-moved", renamed = a.userId + "-renamed";
  auto socket = listenAs(a, "partners", {{"id", 1}, {"table", "partners"}});
  db::Connection owner(backend.conninfo());
  owner.execScript("begin;"
                   "insert into public.partners (id, company_id) values ('" + gone + "', '" + first + "');"
                   "delete from public.partners where id = '" + gone + "';"
                   "insert into public.partners (id, company_id) values ('" + moved + "', '" + first + "');"
                   "update public.partners set company_id = '" + second + "' where id = '" + moved + "';"
                   "insert into public.partners (id, company_id) values ('" + renamed + "', '" + first + "');"
                   "update public.partners set id = '" + renamed + "2' where id = '" + renamed + "';"
                   "commit");
  // Six writes and six changes, though not one for one. The commit leaves no row with the id gone
  // or renamed, so their inserts are not announced; moved does exist, but under second, so its
  // insert goes out marked as omitted. Each of the two updates counts twice, as a deletion at the
  // old place and an update at the new. The restRow calls run after the commit and read the final
  // rows.
  const std::vector<Json> expected = {
      {{"event", "DELETE"}, {"id", gone}, {"company_id", first}},
      {{"event", "INSERT"}, {"id", moved}, {"company_id", first}, {"record_omitted", true}},
      {{"event", "DELETE"}, {"id", moved}, {"company_id", first}},
      {{"event", "UPDATE"}, {"id", moved}, {"company_id", second}, {"record", restRow(a, "partners", moved)}},
      {{"event", "DELETE"}, {"id", renamed}, {"company_id", first}},
      {{"event", "UPDATE"}, {"id", renamed + "2"}, {"company_id", first},
       {"record", restRow(a, "partners", renamed + "2")}},
  };
  int seq = 0;
  for (const auto& want : expected) {
    auto change = socket->receive();
    ASSERT_TRUE(change.has_value());
    EXPECT_EQ(change->at("seq"), ++seq);
    // Compares just the members that want lists, so an unexpected record would pass unnoticed
    // without the check after it.
    for (const auto& [key, value] : want.items()) EXPECT_EQ(change->at(key), value) << change->dump();
    EXPECT_EQ(change->contains("record"), want.contains("record")) << change->dump();
  }
}

// Each joined channel numbers its changes from 1; joining it again starts
// again, and changes of rows of no company come without a row.
TEST(Realtime, ChannelsNumberTheirChangesFromTheirJoin) {
  auto& backend = TestBackend::get();
  const Member a = backend.newMember(1);
  const std::string company = a.companies[0];
  const Json partners = {{"id", 1}, {"table", "partners"}};
  const Json companies = {{"id", 2}, {"table", "companies"}, {"filter", "id=eq." + company}};
  auto socket = listenAs(a, "partners", partners);
  socket->send({{"type", "join"}, {"channel", "both"}, {"listeners", Json::array({partners, companies})}});
  ASSERT_EQ(socket->receive(), Json({{"type", "joined"}, {"channel", "both"}}));

  const auto api = backend.api(a);
  auto insert = [&](const std::string& suffix) {
    ASSERT_EQ(api.upsert("partners", Json{{"id", a.userId + suffix}, {"company_id", company}}).status, 201);
  };
  // A missing change gives an empty channel and 0, which equals no expected pair, so the
  // comparison fails without throwing.
  auto next = [&] {
    auto change = socket->receive();
    EXPECT_TRUE(change.has_value());
    return change ? std::pair(change->at("channel").get<std::string>(), change->at("seq").get<int>())
                  : std::pair(std::string(), 0);
  };
  insert("-1");
  EXPECT_EQ(next(), std::pair(std::string("both"), 1));
  EXPECT_EQ(next(), std::pair(std::string("partners"), 1));
  ASSERT_EQ(api.patch("/rest/v1/companies?id=eq." + company, Json{{"name", "Renamed"}}).status, 204);
  auto renamed = socket->receive();
  ASSERT_TRUE(renamed.has_value());
  EXPECT_EQ(renamed->at("channel"), "both");
  // The counter belongs to the channel and not to the listener: the partner's insert was 1, the
  // company's change is 2. The channel partners does not count this change.
  EXPECT_EQ(renamed->at("seq"), 2);
  EXPECT_FALSE(renamed->contains("record"));
  EXPECT_FALSE(renamed->contains("record_omitted"));

  socket->send({{"type", "join"}, {"channel", "both"}, {"listeners", Json::array({partners})}});
  ASSERT_EQ(socket->receive(), Json({{"type", "joined"}, {"channel", "both"}}));
  insert("-2");
  // Joining both again set back only its own counter: partners goes on with 2 on the same socket.
  EXPECT_EQ(next(), std::pair(std::string("both"), 1));
  EXPECT_EQ(next(), std::pair(std::string("partners"), 2));
}

// Changes announced while the server's feed had lost its connection to the
// database are gone: the next change shows the gap in every channel.
TEST(Realtime, ChangesLostByTheFeedShowAsAGap) {
  auto& backend = TestBackend::get();
  const Member a = backend.newMember(1);
  auto socket = listenAs(a, "partners", {{"id", 1}, {"table", "partners"}});
  const auto api = backend.api(a);
  // Writes one row and returns the number its change bears, or 0 when none came, which no change
  // has since numbering starts at 1.
  auto insertedSeq = [&](const std::string& suffix) {
    EXPECT_EQ(api.upsert("partners", Json{{"id", a.userId + suffix}, {"company_id", a.companies[0]}}).status, 201);
    auto change = socket->receive();
    EXPECT_TRUE(change.has_value());
    return change ? change->at("seq").get<int>() : 0;
  };
  ASSERT_EQ(insertedSeq("-before"), 1);

  db::Connection owner(backend.conninfo());
  // pg_stat_activity keeps the text of a session's latest statement, so the feed's connection is
  // found as long as it has run nothing since its LISTEN. The text has to match to the letter,
  // quotes included.
  const std::string feed = "select pid from pg_stat_activity where query = 'LISTEN \"vantorel_changes\"'";
  const std::string first = owner.exec(feed).text(0, 0);
  owner.exec("select pg_terminate_backend(" + first + ")");
  // A row written before the new LISTEN would not be announced, so the test first waits for a
  // single listening session whose pid differs from that of the ended one.
  ASSERT_TRUE(eventually([&] {
    auto listening = owner.exec(feed);
    return listening.rows() == 1 && listening.text(0, 0) != first;
  })) << "the server never listened again";
  // No row was written here while the feed was away, yet the number is 3 and not 2: losing the
  // connection uses up a number by itself, so a client sees a gap whether or not a change was
  // missed.
  EXPECT_EQ(insertedSeq("-after"), 3);
}

// The deleted company's row no longer exists, yet the member must still count as somebody who may
// see it. The listener asks for DELETE alone, so no other event can come first.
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

// One socket serves all the cases: after the refused token and after each refused join it has to
// stay open and answer the next message.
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
