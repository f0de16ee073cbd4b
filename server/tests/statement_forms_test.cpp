/*
 * Checks who may write, read and hear of rows in public.statement_forms, and which contents of a
 * form are refused. form() builds a valid form of two rows, and the tests bend one part of it
 * before sending it through the REST interface. Changes are followed on realtime sockets opened by
 * listenToForms(), while storedName() reads the table directly to show what was really kept.
 * Sockets have to join before the first write, because the tests count on the exact sequence of
 * events they receive.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "db/connection.h"
#include "support/realtime_client.h"
#include "support/test_backend.h"

namespace vts::test {

namespace {

// The factor 0.5 has an exact double and prints as "0.5", which one test relies on when it edits
// the printed text. The second row's sum_of holds the number 0, not a text; the refusal test swaps
// in "0".
Json form(const std::string& id, const std::string& firm, const std::string& name = "Bilanci (e imja)") {
  return Json{{"id", id},
              {"firm_id", firm},
              {"base", "bs"},
              {"name", name},
              {"rows", Json::array({Json{{"type", "line"},
                                         {"caption", "Paraja"},
                                         {"source", "bsCash"},
                                         {"subtract", false},
                                         {"factor", 0.5},
                                         {"sum_of", Json::array()}},
                                    Json{{"type", "subtotal"},
                                         {"caption", ""},
                                         {"source", ""},
                                         {"subtract", false},
                                         {"factor", 1.0},
                                         {"sum_of", Json::array({0})}}})}};
}

// The token goes out before the join, so the channel is joined as this member. One message is read
// before returning, which leaves the next receive() of the caller to deliver a change. EXPECT is
// used because ASSERT needs a function returning void.
std::unique_ptr<RealtimeClient> listenToForms(const Member& member) {
  auto client = std::make_unique<RealtimeClient>(TestBackend::get().port(), TestBackend::kApiKey);
  client->send({{"type", "access_token"}, {"token", member.accessToken()}});
  client->send({{"type", "join"},
                {"channel", "forms"},
                {"listeners", Json::array({Json{{"id", 1}, {"event", "*"}, {"table", "statement_forms"}}})}});
  EXPECT_TRUE(client->receive().has_value());
  return client;
}

// Returns "firm:name", so one comparison covers both owner and name; an empty string means that no
// row has this id.
std::string storedName(const std::string& id) {
  db::Connection owner(TestBackend::get().conninfo());
  auto result = owner.exec("select firm_id || ':' || name from public.statement_forms where id = $1", {id});
  return result.rows() ? result.text(0, 0) : "";
}

}  // namespace

// A firm's forms: its members read and change them and hear of their
// changes; another firm writes none under the firm's name, changes or
// deletes none, reads none and hears of none.
TEST(StatementFormsTable, OnlyTheFirmsMembersReadChangeAndHearOfItsForms) {
  auto& backend = TestBackend::get();
  const Member office = backend.newMember(1);
  Member colleague = backend.newMember(0);
  {
    // The colleague starts out in a firm of their own and is moved into the office's by changing
    // team_id in the database. The braces close the connection before the test goes on.
    db::Connection owner(backend.conninfo());
    owner.exec("update public.profiles set team_id = $1 where id = $2", {office.firmId, colleague.userId});
  }
  // The first session dates from before the move, so a new one is taken for the requests and the
  // socket that follow.
  colleague.session = backend.signIn(colleague.email, colleague.password);
  const Member other = backend.newMember(1);
  // Both sockets listen before anything is written; an event missed here would shift the expected
  // order further down.
  auto colleagueSocket = listenToForms(colleague);
  auto otherSocket = listenToForms(other);

  const std::string id = office.userId + "-form";
  const Json written = form(id, office.firmId);
  ASSERT_EQ(backend.api(office).upsert("statement_forms", written).status, 201);
  auto change = colleagueSocket->receive();
  ASSERT_TRUE(change.has_value());
  EXPECT_EQ(change->at("event"), "INSERT");
  EXPECT_EQ(change->at("id"), id);
  // The rows come back exactly as written, key order and "0.5" included.
  const Json read = backend.api(colleague).get("/rest/v1/statement_forms?select=id,base,name,rows").json();
  ASSERT_EQ(read.size(), 1u);
  // Compared as printed text, since Json equality treats 1 and 1.0 as the same number and would
  // miss a changed notation.
  EXPECT_EQ(read[0].at("rows").dump(), written.at("rows").dump());
  // The colleague renames the office's form. An upsert over an existing row answers 201 just as an
  // insert does, and the change arrives later as UPDATE.
  ASSERT_EQ(backend.api(colleague).upsert("statement_forms", form(id, office.firmId, "Bilanci")).status, 201);

  const ApiClient stranger = backend.api(other);
  // Two ways to write across firms: a new form under the office's firm, then the office's existing
  // id claimed for the stranger's own firm.
  EXPECT_EQ(stranger.upsert("statement_forms", form(other.userId + "-f", office.firmId)).status, 403);
  EXPECT_EQ(stranger.upsert("statement_forms", form(id, other.firmId)).status, 403);
  // 204 only says that the request ran: the filter matches no row the stranger may touch. Whether
  // anything changed is settled by storedName() below.
  EXPECT_EQ(stranger.patch("/rest/v1/statement_forms?id=eq." + id, Json{{"name", "x"}}).status, 204);
  EXPECT_EQ(stranger.del("/rest/v1/statement_forms?id=eq." + id).status, 204);
  EXPECT_EQ(stranger.get("/rest/v1/statement_forms").json(), Json::array());
  // Without a session the list is merely empty, whereas an altered token is not answered with 200.
  EXPECT_EQ(backend.api().get("/rest/v1/statement_forms").json(), Json::array());
  EXPECT_NE(backend.api(office.accessToken() + "x").get("/rest/v1/statement_forms").status, 200);
  // Integer division accepts any 4xx status: 401 / 100 and 403 / 100 are both 4.
  EXPECT_EQ(backend.api().upsert("statement_forms", form("anon", office.firmId)).status / 100, 4);
  // "Bilanci" is the colleague's rename, so neither the stranger's patch to "x" nor the takeover
  // of the id has reached the row.
  EXPECT_EQ(storedName(id), office.firmId + ":Bilanci");
  EXPECT_EQ(storedName(other.userId + "-f"), "");

  // A form of the other firm's own is its own business alone.
  ASSERT_EQ(stranger.upsert("statement_forms", form(other.userId + "-own", other.firmId)).status, 201);
  // The first event must be the stranger's own insert, and then silence. Had the office's earlier
  // INSERT or UPDATE been delivered here, it would be waiting in front and the second receive()
  // would still find a message.
  ASSERT_TRUE(otherSocket->receive().has_value());
  EXPECT_EQ(otherSocket->receive(std::chrono::milliseconds(300)), std::nullopt);
  ASSERT_EQ(backend.api(office).del("/rest/v1/statement_forms?id=eq." + id).status, 204);
  EXPECT_EQ(storedName(id), "");
  // The colleague's socket was last read at the INSERT, so the rename and the deletion are waiting
  // in that order. An event about the other firm's form would have come between them and broken
  // the sequence.
  auto update = colleagueSocket->receive();
  ASSERT_TRUE(update.has_value());
  EXPECT_EQ(update->at("event"), "UPDATE");
  auto deleted = colleagueSocket->receive();
  ASSERT_TRUE(deleted.has_value());
  EXPECT_EQ(deleted->at("event"), "DELETE");
  EXPECT_EQ(colleagueSocket->receive(std::chrono::milliseconds(300)), std::nullopt);
}

TEST(StatementFormsTable, AFormTheClientCannotReadIsRefusedWithItsPlace) {
  auto& backend = TestBackend::get();
  const Member office = backend.newMember(0);
  const ApiClient api = backend.api(office);
  const std::string id = office.userId + "-form";
  // Four ways to get the shape wrong: items that are not objects, an object in place of the list,
  // a factor given as text, and a text inside sum_of.
  Json notObjects = form(id, office.firmId);
  notObjects["rows"] = Json::array({1, "x"});
  Json notAList = form(id, office.firmId);
  notAList["rows"] = Json{{"type", "line"}};
  Json textFactor = form(id, office.firmId);
  textFactor["rows"][0]["factor"] = "2";
  Json badSum = form(id, office.firmId);
  badSum["rows"][1]["sum_of"] = Json::array({"0"});
  for (const Json& row : {notObjects, notAList, textFactor, badSum}) {
    const auto answer = api.upsert("statement_forms", row);
    EXPECT_EQ(answer.status, 400) << row.dump();
    // The message has to name the column, so that the sender learns where the form is wrong.
    EXPECT_NE(answer.json().value("message", "").find("statement_forms.rows"), std::string::npos) << answer.body;
  }
  // A factor no double holds never reaches the table.
  std::string huge = form(id, office.firmId).dump();
  // The largest double is about 1.8e308, so 1e400 cannot be put into a Json number and is written
  // into the printed text instead. That calls for a raw request with its Content-Type added by
  // hand.
  huge.replace(huge.find("0.5"), 3, "1e400");
  Headers headers = api.headers();
  headers.emplace_back("Content-Type", "application/json");
  const auto overflow =
      httpRequest(backend.port(), boost::beast::http::verb::post, "/rest/v1/statement_forms", headers, huge);
  EXPECT_EQ(overflow.status, 400) << overflow.body;
  EXPECT_FALSE(overflow.json().value("message", "").empty()) << overflow.body;
  Json tooLong = form(id, office.firmId);
  // 17 << 20 is 17,825,792 bytes; a body of that size is refused with 413, unlike the 400 for bad
  // content.
  tooLong["name"] = std::string(17 << 20, 'x');
  EXPECT_EQ(api.upsert("statement_forms", tooLong).status, 413);
  // The refused forms share one id, so this single lookup shows that none of them was stored.
  EXPECT_EQ(storedName(id), "");
  EXPECT_EQ(httpGet(backend.port(), "/health").status, 200);
}

// A factor beyond ±1000 (1e308 printed every amount as infinity) is refused
// naming the column and the row, whether a form is written or changed; the
// bounds themselves are taken, and every member still reads the firm's
// forms as stored.
TEST(StatementFormsTable, AFactorBeyondAThousandIsRefusedAndTheFirmsFormsStillLoad) {
  auto& backend = TestBackend::get();
  const Member office = backend.newMember(1);
  Member colleague = backend.newMember(0);
  {
    db::Connection owner(backend.conninfo());
    owner.exec("update public.profiles set team_id = $1 where id = $2", {office.firmId, colleague.userId});
  }
  colleague.session = backend.signIn(colleague.email, colleague.password);
  const ApiClient api = backend.api(office);
  // This form stays valid and untouched throughout; reading it back at the end shows that the
  // refusals did no harm to it.
  const std::string kept = office.userId + "-kept";
  ASSERT_EQ(api.upsert("statement_forms", form(kept, office.firmId)).status, 201);

  const std::string id = office.userId + "-scaled";
  // Both signs, once far out and once just past the bound. 1e308 still fits a double, so it parses
  // and only the range rule can refuse it.
  for (const double factor : {1e308, -1e308, 1000.01, -1000.5}) {
    Json written = form(id, office.firmId);
    written["rows"][0]["factor"] = factor;
    const auto answer = api.upsert("statement_forms", written);
    EXPECT_EQ(answer.status, 400) << factor << ": " << answer.body;
    // 23514 is PostgreSQL's code for a violated check constraint.
    EXPECT_EQ(answer.json().value("code", ""), "23514") << answer.body;
    // The message counts rows from one: the factor was set in rows[0] of the Json and is reported
    // as rows[1].
    EXPECT_NE(answer.json().value("message", "").find("statement_forms.rows[1].factor is out of range"),
              std::string::npos)
        << answer.body;
    EXPECT_EQ(storedName(id), "") << factor;
  }
  // The same bound on the patch path, this time in the subtotal row. The whole list is sent, since
  // rows is a single column.
  Json changed = form(kept, office.firmId).at("rows");
  changed[1]["factor"] = 1e308;
  EXPECT_EQ(api.patch("/rest/v1/statement_forms?id=eq." + kept, Json{{"rows", changed}}).status, 400);
  // Both rounds use the same id: 1000 is inserted, then -1000 replaces it. That is why two forms
  // are read below and the second has the factor -1000.
  for (const double factor : {1000.0, -1000.0}) {
    Json written = form(id, office.firmId);
    written["rows"][0]["factor"] = factor;
    EXPECT_EQ(api.upsert("statement_forms", written).status, 201) << factor;
  }

  // The cast gives both pointers one type, which the braced list needs: office is const, colleague
  // is not.
  for (const Member* member : {&office, static_cast<const Member*>(&colleague)}) {
    // Sorting by id fixes the positions: after the same prefix, "-kept" comes before "-scaled".
    const auto read = backend.api(*member).get("/rest/v1/statement_forms?select=id,rows&order=id.asc");
    ASSERT_EQ(read.status, 200) << read.body;
    ASSERT_EQ(read.json().size(), 2u) << read.body;
    EXPECT_EQ(read.json()[0].at("id"), kept);
    EXPECT_EQ(read.json()[0].at("rows").dump(), form(kept, office.firmId).at("rows").dump());
    EXPECT_EQ(read.json()[1].at("rows")[0].at("factor"), -1000.0);
  }
}

}  // namespace vts::test
