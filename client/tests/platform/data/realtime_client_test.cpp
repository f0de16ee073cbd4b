/*
 * Runs a HostedClient against a WebSocket server in the same process and checks the messages in
 * both directions. The client connects, sends its token and then its join; the server answers with
 * joined and change messages, which the channel passes to its callbacks. Closing the socket from
 * the server's side makes the client connect and join again. Both ends need the event loop, so
 * each step waits with runEventsUntil.
 */
#include <gtest/gtest.h>

#include <QTemporaryDir>
#include <QWebSocket>
#include <QWebSocketServer>

#include "platform/async/wait_for.h"
#include "platform/data/hosted_client.h"
#include "test_sessions.h"

namespace vt {
namespace {

using namespace std::chrono_literals;

// The server's side of the realtime connection, recording what arrives.
class RealtimeServer {
 public:
  // In order of connection, so the last one is the live one after a reconnect. The sockets belong
  // to server_; the vector just borrows them.
  std::vector<QWebSocket*> sockets;
  // Messages of all connections in one list: indexes 0 and 1 come from the first connection, 2 and
  // 3 from the second.
  std::vector<Json> received;
  std::vector<QUrl> requestUrls;

  RealtimeServer() {
    // Port 0 lets the system pick a free port, which httpUrl then reads back.
    server_.listen(QHostAddress::LocalHost, 0);
    QObject::connect(&server_, &QWebSocketServer::newConnection, [this] {
      while (QWebSocket* socket = server_.nextPendingConnection()) {
        sockets.push_back(socket);
        requestUrls.push_back(socket->requestUrl());
        // With the socket as context, the handler is disconnected when the socket is destroyed.
        QObject::connect(socket, &QWebSocket::textMessageReceived, socket, [this](const QString& text) {
          received.push_back(Json::parse(text.toStdString()));
        });
      }
    });
  }
  QString httpUrl() const { return QStringLiteral("http://127.0.0.1:%1").arg(server_.serverPort()); }
  // Needs a connection to exist, since back() on an empty vector is undefined.
  void send(const Json& message) { sockets.back()->sendTextMessage(QString::fromStdString(message.dump())); }

 private:
  // Declared last and so destroyed first, while the vectors its handlers write to still exist.
  QWebSocketServer server_{QStringLiteral("realtime"), QWebSocketServer::NonSecureMode};
};

TEST(RealtimeClient, JoinsWithTheTokenRoutesChangesWithTheirRowsAndJoinsAgainAfterADrop) {
  QTemporaryDir folder;
  const QString sessionPath = folder.filePath("session.json");
  // The session has to be on disk before the client is built, because the client takes it up at
  // its start and sends its token ahead of the join.
  SessionStore(sessionPath).save(Session::fromJson(test::sessionJson("eyJ.access.1", "r-1")));
  RealtimeServer server;
  HostedClient client(server.httpUrl(), "vt_key", sessionPath);

  std::vector<PostgresChange> heard;
  auto channel = client.channel("watch:items:1");
  channel->onPostgresChanges(PostgresChangeEvent::all, "public", "items", "company_id=eq.c-1",
                             [&](const PostgresChange& change) { heard.push_back(change); });
  int joins = 0;
  channel->onJoined([&] { ++joins; });
  channel->subscribe();

  const Json token{{"type", "access_token"}, {"token", "eyJ.access.1"}};
  const Json join{{"type", "join"},
                  {"channel", "watch:items:1"},
                  {"listeners",
                   {{{"id", 1},
                     {"event", "*"},
                     {"schema", "public"},
                     {"table", "items"},
                     {"filter", "company_id=eq.c-1"}}}}};
  ASSERT_TRUE(runEventsUntil([&] { return server.received.size() == 2; }));
  EXPECT_EQ(server.requestUrls[0].path(), "/realtime/v1/websocket");
  EXPECT_EQ(server.requestUrls[0].query(), "apikey=vt_key");
  EXPECT_EQ(server.received[0], token);
  EXPECT_EQ(server.received[1], join);

  const Json record{{"id", "i-7"}, {"company_id", "c-1"}, {"amount", 12.5}};
  server.send({{"type", "joined"}, {"channel", "watch:items:1"}});
  // A joined message for another channel must not be counted: joins stays at 1.
  server.send({{"type", "joined"}, {"channel", "watch:other:2"}});
  server.send({{"type", "change"}, {"channel", "watch:items:1"}, {"listener", 1}, {"seq", 1}, {"event", "INSERT"},
               {"schema", "public"}, {"table", "items"}, {"id", "i-7"}, {"company_id", "c-1"}, {"record", record}});
  // Has the same listener id, 1, as the real subscription, so only the channel name tells the two
  // apart.
  server.send({{"type", "change"}, {"channel", "watch:other:2"}, {"listener", 1}, {"seq", 1}, {"event", "DELETE"},
               {"schema", "public"}, {"table", "items"}, {"id", "i-8"}, {"company_id", "c-1"}});
  server.send({{"type", "change"}, {"channel", "watch:items:1"}, {"listener", 1}, {"seq", 2}, {"event", "UPDATE"},
               {"schema", "public"}, {"table", "items"}, {"id", "i-7"}, {"company_id", "c-1"},
               {"record_omitted", true}});
  ASSERT_TRUE(runEventsUntil([&] { return heard.size() == 2; }));
  // The condition is never true, so this runs events for the full 50 ms. If the DELETE were
  // misrouted, it would be the second change heard, and the UPDATE would make three.
  runEventsUntil([] { return false; }, 50ms);
  ASSERT_EQ(heard.size(), 2u);
  EXPECT_EQ(joins, 1);
  EXPECT_EQ(heard[0].event, PostgresChangeEvent::insert);
  EXPECT_EQ(heard[0].table, "items");
  EXPECT_EQ(heard[0].id, "i-7");
  EXPECT_EQ(heard[0].companyId, "c-1");
  EXPECT_EQ(heard[0].record, record);
  EXPECT_FALSE(heard[0].recordOmitted);
  EXPECT_EQ(heard[0].seq, 1);
  EXPECT_EQ(heard[1].event, PostgresChangeEvent::update);
  // A change whose row was left out arrives without a record but with the flag set.
  EXPECT_FALSE(heard[1].record);
  EXPECT_TRUE(heard[1].recordOmitted);
  EXPECT_EQ(heard[1].seq, 2);

  server.sockets.back()->close();
  // The longer limit leaves room for the client's delay before it reconnects; the token and the
  // same join then bring the count from 2 to 4.
  ASSERT_TRUE(runEventsUntil([&] { return server.received.size() == 4; }, 10s));
  EXPECT_EQ(server.sockets.size(), 2u);
  EXPECT_EQ(server.received[2], token);
  EXPECT_EQ(server.received[3], join);
  server.send({{"type", "joined"}, {"channel", "watch:items:1"}});
  EXPECT_TRUE(runEventsUntil([&] { return joins == 2; }));

  waitFor(client.removeChannel(channel));
  ASSERT_TRUE(runEventsUntil([&] { return server.received.size() == 5; }));
  EXPECT_EQ(server.received[4], (Json{{"type", "leave"}, {"channel", "watch:items:1"}}));
}

}  // namespace
}  // namespace vt
