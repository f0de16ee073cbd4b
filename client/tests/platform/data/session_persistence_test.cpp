/*
 * Checks that a session outlives the objects that hold it: SessionStore writes it to a file and
 * reads it back, and HostedClient takes it up from there when it is built. Signing out removes
 * both the session in memory and the file, so a client built later on the same path starts without
 * one.
 */
#include <gtest/gtest.h>

#include <QFile>
#include <QTemporaryDir>

#include "platform/async/wait_for.h"
#include "platform/data/hosted_client.h"
#include "platform/data/session_store.h"
#include "test_sessions.h"

namespace vt {
namespace {

Session sampleSession() { return Session::fromJson(test::sessionJson("eyJ.access.1", "r-1")); }

TEST(SessionStore, KeepsTheSessionForTheOwnerOnly) {
  QTemporaryDir folder;
  // The folder nested doesn't exist yet, so save has to create it.
  const QString path = folder.filePath("nested/session.json");
  SessionStore store(path);
  EXPECT_FALSE(store.load());

  const Session session = sampleSession();
  ASSERT_TRUE(store.save(session));
  // A new store on the same path has to read the file, so the result can't come from the memory of
  // the first one.
  EXPECT_EQ(SessionStore(path).load(), session);
  EXPECT_EQ(SessionStore(path).load()->user.json.at("user_metadata").at("name"), "Drita");
  const auto permissions = QFile::permissions(path);
  EXPECT_TRUE(permissions & QFileDevice::ReadOwner);
  EXPECT_FALSE(permissions & (QFileDevice::ReadGroup | QFileDevice::WriteGroup | QFileDevice::ReadOther |
                              QFileDevice::WriteOther));

  store.clear();
  EXPECT_FALSE(QFile::exists(path));
}

TEST(SessionStore, AnUnreadableFileIsNoSessionAndIsRemoved) {
  QTemporaryDir folder;
  const QString path = folder.filePath("session.json");
  // The first is broken JSON; the second parses but holds nothing besides an access token.
  for (const QByteArray& content : {QByteArray("{not json"), QByteArray(R"({"access_token":"a"})")}) {
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(content);
    file.close();
    // Swallows the log output of the load. The handler is global to the process, so the previous
    // one is put back right after.
    auto previous = qInstallMessageHandler([](QtMsgType, const QMessageLogContext&, const QString&) {});
    EXPECT_FALSE(SessionStore(path).load());
    qInstallMessageHandler(previous);
    EXPECT_FALSE(QFile::exists(path));
  }
}

TEST(HostedClientSession, AStoredSessionIsTakenUpAtStartAndSigningOutForgetsIt) {
  QTemporaryDir folder;
  const QString path = folder.filePath("session.json");
  const Session session = sampleSession();
  SessionStore(path).save(session);
  // Nothing listens on this port: the server's part of signing out fails.
  const QString unreachable = QStringLiteral("http://127.0.0.1:9");

  HostedClient client(unreachable, "vt_publishable_test", path);
  EXPECT_EQ(client.currentSession(), session);
  std::vector<AuthState> early;
  std::vector<AuthState> late;
  auto first = client.authStateChanges().listen([&](const AuthState& state) { early.push_back(state); });
  drainEvents();
  // Listens after the first event has gone out and still gets an initialSession of its own.
  auto second = client.authStateChanges().listen([&](const AuthState& state) { late.push_back(state); });
  drainEvents();
  ASSERT_EQ(early.size(), 1u);
  EXPECT_EQ(early[0].event, AuthChangeEvent::initialSession);
  EXPECT_EQ(early[0].session, session);
  ASSERT_EQ(late.size(), 1u);
  EXPECT_EQ(late[0].event, AuthChangeEvent::initialSession);

  auto previous = qInstallMessageHandler([](QtMsgType, const QMessageLogContext&, const QString&) {});
  // Completes although the server can't be reached, and the local session is forgotten all the
  // same.
  waitFor(client.signOut());
  qInstallMessageHandler(previous);
  drainEvents();
  EXPECT_FALSE(client.currentSession());
  EXPECT_FALSE(QFile::exists(path));
  // The initial event plus one signedOut, which carries no session.
  ASSERT_EQ(early.size(), 2u);
  EXPECT_EQ(early[1].event, AuthChangeEvent::signedOut);
  EXPECT_FALSE(early[1].session);

  HostedClient restarted(unreachable, "vt_publishable_test", path);
  EXPECT_FALSE(restarted.currentSession());
}

}  // namespace
}  // namespace vt
