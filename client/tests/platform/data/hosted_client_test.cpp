/*
 * Runs HostedClient against a local HTTP stub and checks both sides: the requests the stub records
 * and the results, errors and sign-in events the caller gets. A test picks its starting session
 * through start, sets the stub's handler, waits on client calls and then compares the recorded
 * requests by index, so the order of calls matters. The session lives in the client and in a file,
 * and several tests read the file back through a fresh SessionStore. Later tests cover token
 * renewal, mailed codes and links, storage, cancellation and reads delivered in batches.
 */
#include <gtest/gtest.h>

#include <QFile>
#include <QTcpServer>
#include <QTemporaryDir>

#include "http_stub.h"
#include "platform/async/cancel_scope.h"
#include "platform/async/wait_for.h"
#include "platform/data/hosted_client.h"
#include "test_sessions.h"

namespace vt {
namespace {

using Request = test::HttpStub::Request;
using Response = test::HttpStub::Response;

QByteArray bytesOf(const Json& json) { return QByteArray::fromStdString(json.dump()); }

// The answer to a request whose access token has run out; together with status 401 it makes the
// client try its refresh token.
const QByteArray jwtExpired = R"({"code":"PGRST301","message":"JWT expired","details":null,"hint":null})";

// Gives each test its own server, folder and session file. Member order matters: sessionPath needs
// the folder, and eventsSubscription is destroyed first, before the events vector its callback
// fills and the client it listens to.
class HostedClientTest : public testing::Test {
 protected:
  test::HttpStub server;
  QTemporaryDir folder;
  QString sessionPath = folder.filePath("session.json");
  std::unique_ptr<HostedClient> client;
  std::vector<AuthState> events;
  Subscription eventsSubscription;

  // Writes the session file before the client is made, because the client takes up the stored
  // session at construction. With nullopt there is no file, and the client starts signed out.
  void start(std::optional<Json> storedSession) {
    if (storedSession) SessionStore(sessionPath).save(Session::fromJson(*storedSession));
    client = std::make_unique<HostedClient>(server.url(), "vt_key", sessionPath);
    eventsSubscription = client->authStateChanges().listen([this](const AuthState& state) { events.push_back(state); });
  }
  void startSignedIn() { start(test::sessionJson("eyJ.access.1", "r-1")); }

  // Runs pending events first, as auth changes arrive later than the calls that cause them. Tests
  // that index into events call this beforehand for the same reason.
  std::vector<AuthChangeEvent> eventKinds() {
    drainEvents();
    std::vector<AuthChangeEvent> kinds;
    for (const auto& state : events) kinds.push_back(state.event);
    return kinds;
  }
};

TEST_F(HostedClientTest, RequestsCarryTheKeyAndTokenInTheProtocolsForm) {
  startSignedIn();
  server.handler = [](const Request& request) -> Response {
    if (request.method == "GET") return {200, R"([{"id":"i-1"}])"};
    if (request.target.startsWith("/rest/v1/rpc/")) return {200, "true"};
    if (request.method == "POST") return {201, {}};
    return {204, {}};
  };
  EXPECT_EQ(waitFor(client->select(RestQuery("items").eq("company_id", "c 1"))).toJson(), Json::array({{{"id", "i-1"}}}));
  waitFor(client->upsert("items", Json{{"id", "i-1"}, {"name", "Kafe"}}));
  waitFor(client->update(RestQuery("items").eq("id", "i-1"), Json{{"name", "Çaj"}}));
  waitFor(client->remove(RestQuery("items").eq("id", "i-1")));
  EXPECT_EQ(waitFor(client->rpc("is_staff")), Json(true));
  // The refusal comes before anything is sent, which is why five requests are counted below and
  // not six.
  EXPECT_THROW(waitFor(client->remove(RestQuery("items"))), std::invalid_argument);  // never the whole table

  const auto& sent = server.requests;
  ASSERT_EQ(sent.size(), 5u);
  for (const auto& request : sent) {
    EXPECT_EQ(request.headers.value("apikey"), "vt_key");
    EXPECT_EQ(request.headers.value("authorization"), "Bearer eyJ.access.1");
  }
  // The space in "c 1" has to travel percent-encoded, as c%201 after the eq. operator.
  EXPECT_EQ(sent[0].method + " " + sent[0].target, "GET /rest/v1/items?select=*&company_id=eq.c%201");
  EXPECT_EQ(sent[1].method + " " + sent[1].target, "POST /rest/v1/items");
  // This header turns the POST into an upsert; the plain insert in a later test must go without
  // it.
  EXPECT_EQ(sent[1].headers.value("prefer"), "resolution=merge-duplicates");
  EXPECT_EQ(sent[1].headers.value("content-type"), "application/json");
  EXPECT_EQ(sent[1].json(), (Json{{"id", "i-1"}, {"name", "Kafe"}}));
  EXPECT_EQ(sent[2].method + " " + sent[2].target, "PATCH /rest/v1/items?id=eq.i-1");
  EXPECT_EQ(sent[2].json(), (Json{{"name", "Çaj"}}));
  EXPECT_EQ(sent[3].method + " " + sent[3].target, "DELETE /rest/v1/items?id=eq.i-1");
  EXPECT_EQ(sent[4].method + " " + sent[4].target, "POST /rest/v1/rpc/is_staff");
  // A call without arguments still posts an empty JSON object, not an empty body.
  EXPECT_EQ(sent[4].json(), Json::object());
}

TEST_F(HostedClientTest, ALargeReplyReadsAsASmallOneAndBrokenJsonFailsEither) {
  startSignedIn();
  QByteArray large = "[";
  // A row takes about 35 bytes with its comma, so 40000 rows make about 1.39 million bytes, above
  // the 1,048,576 asserted below.
  for (int i = 0; i < 40000; ++i)
    large += (i ? "," : "") + QByteArray(R"({"id":"i-)") + QByteArray::number(i) + R"(","note":"........"})";
  large += "]";
  ASSERT_GT(large.size(), 1024 * 1024);
  QByteArray reply;
  server.handler = [&](const Request&) -> Response { return {200, reply}; };
  for (const bool broken : {false, true}) {
    for (const QByteArray& body : {QByteArray(R"([{"id":"i-0"}])"), large}) {
      // Taking off the last byte removes the closing bracket, so the small and the large body are
      // both broken in the same way.
      reply = broken ? body.chopped(1) : body;
      Future<JsonText> read = client->select(RestQuery("items"));
      if (broken) {
        EXPECT_THROW(waitFor(read), TransportError) << body.size();
        continue;
      }
      const JsonText rows = waitFor(read);
      EXPECT_EQ(rows.size(), body == large ? 40000u : 1u);
      const Json last = body == large ? Json{{"id", "i-39999"}, {"note", "........"}} : Json{{"id", "i-0"}};
      EXPECT_EQ(rows.toJson().back(), last);
    }
  }
}

TEST_F(HostedClientTest, FailuresAreTheServersErrorOrATransportError) {
  start(std::nullopt);
  server.handler = [](const Request&) -> Response {
    return {400, R"({"code":"PGRST204","message":"Could not find the 'ghost' column of 'items' in the schema cache",)"
                 R"("details":null,"hint":null})"};
  };
  try {
    waitFor(client->upsert("items", Json{{"ghost", 1}}));
    ADD_FAILURE() << "the upsert must fail";
  } catch (const RestError& error) {
    EXPECT_EQ(error.status(), 400);
    EXPECT_EQ(error.code(), "PGRST204");
    EXPECT_EQ(error.message(), "Could not find the 'ghost' column of 'items' in the schema cache");
  }
  ASSERT_EQ(server.requests.size(), 1u);
  // Signed out, the client sends no authorization header at all.
  EXPECT_FALSE(server.requests[0].headers.contains("authorization"));

  // Listening on port 0 lets the system choose a free port; closing the server then leaves a port
  // where nothing answers, so the next request fails to connect.
  QTcpServer closed;
  closed.listen(QHostAddress::LocalHost, 0);
  const quint16 port = closed.serverPort();
  closed.close();
  HostedClient offline(QStringLiteral("http://127.0.0.1:%1").arg(port), "vt_key", folder.filePath("other.json"));
  EXPECT_THROW(waitFor(offline.select(RestQuery("items"))), TransportError);
}

TEST_F(HostedClientTest, ServerFunctionsFailOnAnErrorStatusOrAnErrorEntry) {
  start(std::nullopt);
  struct Case {
    int status;
    QByteArray body;
    std::optional<QString> failure;
  };
  // An error entry counts as failure even under status 200, but a null one does not. Under an
  // error status the entry gives the message if it has text; otherwise the status does, as in
  // "HTTP 403" and "HTTP 500".
  const std::vector<Case> cases{
      {200, R"({"email":"owner@example.com"})", std::nullopt},
      {200, R"({"error":null,"ok":true})", std::nullopt},
      {200, R"({"error":"No such company"})", "No such company"},
      {400, R"({"error":"Invalid e-mail"})", "Invalid e-mail"},
      {403, R"({"error":null})", "HTTP 403"},
      {500, "", "HTTP 500"},
  };
  for (const Case& each : cases) {
    server.handler = [&each](const Request&) { return Response{each.status, each.body}; };
    auto call = client->invokeFunction("client-access", Json{{"action", "remove"}, {"company_id", "c-1"}});
    try {
      const Json reply = waitFor(call);
      // Reaching this line means the call succeeded, so a case that names a failure is reported
      // here; the catch below reports the reverse through its value_or text.
      EXPECT_FALSE(each.failure) << each.body.toStdString();
      EXPECT_EQ(reply, Json::parse(each.body.toStdString()));
    } catch (const FunctionError& error) {
      EXPECT_EQ(error.message(), each.failure.value_or("(no failure)")) << each.body.toStdString();
      EXPECT_EQ(error.status(), each.status);
    }
  }
  EXPECT_EQ(server.requests.back().target, "/functions/v1/client-access");
  EXPECT_EQ(server.requests.back().json(), (Json{{"action", "remove"}, {"company_id", "c-1"}}));

  server.handler = [](const Request&) { return Response{200, "{}"}; };
  waitFor(client->invokeFunction("notify-signup"));
  // Without a body argument the request goes out empty, unlike rpc, which sends an empty object.
  EXPECT_TRUE(server.requests.back().body.isEmpty());
}

TEST_F(HostedClientTest, SigningInKeepsTheSessionAndAnnouncesIt) {
  start(std::nullopt);
  server.handler = [](const Request& request) -> Response {
    // Anything but a password sign-in gets 404, so a wrong target shows up as a failed call.
    if (request.target != "/auth/v1/token?grant_type=password") return {404, {}};
    if (request.json().at("password") == "right") return {200, bytesOf(test::sessionJson("eyJ.access.1", "r-1"))};
    return {400, R"({"code":"invalid_credentials","message":"Invalid login credentials","details":null,"hint":null})"};
  };
  try {
    waitFor(client->signInWithPassword("drita@example.com", "wrong"));
    ADD_FAILURE() << "a wrong password must fail";
  } catch (const AuthError& error) {
    EXPECT_EQ(error.message(), "Invalid login credentials");
  }
  EXPECT_FALSE(client->currentSession());

  const Session session = waitFor(client->signInWithPassword("drita@example.com", "right"));
  EXPECT_EQ(server.requests.back().json(), (Json{{"email", "drita@example.com"}, {"password", "right"}}));
  EXPECT_EQ(session.user.email, "drita@example.com");
  EXPECT_EQ(client->currentSession(), session);
  // A second store reads the file from disk, so this shows the session was saved and not merely
  // held in memory.
  EXPECT_EQ(SessionStore(sessionPath).load(), session);
  EXPECT_EQ(eventKinds(), (std::vector{AuthChangeEvent::initialSession, AuthChangeEvent::signedIn}));
  // The first event reports the state at start-up, which had no session; the wrong password in
  // between added no event.
  EXPECT_FALSE(events[0].session);
  EXPECT_EQ(events[1].session, session);
}

TEST_F(HostedClientTest, AnExpiredTokenIsRenewedOnceAndTheRequestsRepeated) {
  startSignedIn();
  int refreshes = 0;
  server.handler = [&](const Request& request) -> Response {
    if (request.target == "/auth/v1/token?grant_type=refresh_token") {
      ++refreshes;
      EXPECT_EQ(request.json(), (Json{{"refresh_token", "r-1"}}));
      return {200, bytesOf(test::sessionJson("eyJ.access.2", "r-2"))};
    }
    if (request.headers.value("authorization") == "Bearer eyJ.access.2") return {200, "[]"};
    return {401, jwtExpired};
  };
  // Both reads start before either is waited for, so both can meet the expired token. They have to
  // share one renewal: r-1 is expected to be sent once, and each read is then repeated with the
  // new token.
  auto items = client->select(RestQuery("items"));
  auto partners = client->select(RestQuery("partners"));
  EXPECT_EQ(waitFor(items).toJson(), Json::array());
  EXPECT_EQ(waitFor(partners).toJson(), Json::array());
  EXPECT_EQ(refreshes, 1);
  EXPECT_EQ(client->currentSession()->accessToken, "eyJ.access.2");
  EXPECT_EQ(SessionStore(sessionPath).load()->refreshToken, "r-2");
  EXPECT_EQ(eventKinds(), (std::vector{AuthChangeEvent::initialSession, AuthChangeEvent::tokenRefreshed}));
}

TEST_F(HostedClientTest, ARefusedRefreshTokenSignsOut) {
  startSignedIn();
  server.handler = [](const Request& request) -> Response {
    if (request.target == "/auth/v1/token?grant_type=refresh_token")
      return {400, R"({"code":"refresh_token_not_found","message":"Invalid Refresh Token: Refresh Token Not Found"})"};
    return {401, jwtExpired};
  };
  try {
    waitFor(client->select(RestQuery("items")));
    ADD_FAILURE() << "the read must fail";
  } catch (const RestError& error) {
    // The caller gets the 401 of its own read, not the 400 that the renewal met on the way.
    EXPECT_EQ(error.status(), 401);
  }
  EXPECT_FALSE(client->currentSession());
  // Signing out removes the file as well, or the next start would take up the dead session again.
  EXPECT_FALSE(QFile::exists(sessionPath));
  EXPECT_EQ(eventKinds(), (std::vector{AuthChangeEvent::initialSession, AuthChangeEvent::signedOut}));
}

TEST_F(HostedClientTest, AStoredSessionPastItsExpiryIsRenewedInTheBackground) {
  server.handler = [](const Request& request) -> Response {
    if (request.target == "/auth/v1/token?grant_type=refresh_token")
      return {200, bytesOf(test::sessionJson("eyJ.access.2", "r-2"))};
    return {404, {}};
  };
  // An expiry ten seconds in the past makes the stored token stale from the start.
  start(test::sessionJson("eyJ.access.1", "r-1", QDateTime::currentSecsSinceEpoch() - 10));
  EXPECT_EQ(client->currentSession()->accessToken, "eyJ.access.1");  // start-up did not wait
  // No call was made to prompt this renewal; running events is enough for the client to finish it.
  ASSERT_TRUE(runEventsUntil([&] { return client->currentSession()->accessToken == "eyJ.access.2"; }));
  EXPECT_EQ(eventKinds(), (std::vector{AuthChangeEvent::initialSession, AuthChangeEvent::tokenRefreshed}));
}

TEST_F(HostedClientTest, SignUpWaitsForTheMailedCodeWhichSignsIn) {
  start(std::nullopt);
  const Json user = test::sessionJson("eyJ.access.1", "r-1")["user"];
  server.handler = [&user](const Request& request) -> Response {
    // A user with a null session means the account awaits its code, so signUp returns a user and
    // leaves the client signed out.
    if (request.target == "/auth/v1/signup") return {200, bytesOf(Json{{"user", user}, {"session", nullptr}})};
    if (request.target == "/auth/v1/verify" && request.json()["token"] == "123456")
      return {200, bytesOf(test::sessionJson("eyJ.access.1", "r-1"))};
    if (request.target == "/auth/v1/verify")
      return {403, R"({"code":"otp_invalid","message":"Invalid token: the code is not right"})"};
    return {200, "{}"};
  };
  const AuthAnswer pending = waitFor(client->signUp("drita@example.com", "secret12", Json{{"name", "Drita"}}));
  ASSERT_TRUE(pending.user);
  EXPECT_EQ(pending.user->id, "u-1");
  EXPECT_FALSE(pending.session);
  EXPECT_EQ(server.requests[0].json(),
            (Json{{"email", "drita@example.com"}, {"password", "secret12"}, {"data", {{"name", "Drita"}}}}));
  EXPECT_EQ(client->currentSession(), std::nullopt);

  waitFor(client->resendSignUpCode("drita@example.com"));
  EXPECT_EQ(server.requests[1].target, "/auth/v1/resend");
  EXPECT_EQ(server.requests[1].json(), (Json{{"type", "signup"}, {"email", "drita@example.com"}}));
  try {
    waitFor(client->verifySignUpCode("drita@example.com", "000000"));
    ADD_FAILURE() << "a wrong code must fail";
  } catch (const AuthError& error) {
    // The 403 for a wrong code reaches the caller as an AuthError with the server's message, and
    // the right code still works afterwards.
    EXPECT_EQ(error.status(), 403);
    EXPECT_EQ(error.message(), "Invalid token: the code is not right");
  }
  const AuthAnswer confirmed = waitFor(client->verifySignUpCode("drita@example.com", "123456"));
  EXPECT_TRUE(confirmed.session);
  EXPECT_EQ(server.requests.back().json(), (Json{{"type", "signup"}, {"email", "drita@example.com"}, {"token", "123456"}}));
  EXPECT_EQ(client->currentSession()->accessToken, "eyJ.access.1");
  // The sign-up itself, the resent code and the wrong code announced nothing; the one signedIn
  // comes from the code that was accepted.
  EXPECT_EQ(eventKinds(), (std::vector{AuthChangeEvent::initialSession, AuthChangeEvent::signedIn}));
}

TEST_F(HostedClientTest, RecoveryAndUserUpdatesAreAnnounced) {
  startSignedIn();
  server.handler = [](const Request& request) -> Response {
    if (request.target == "/auth/v1/verify") return {200, bytesOf(test::sessionJson("eyJ.access.2", "r-2"))};
    if (request.target == "/auth/v1/user") {
      Json user = test::sessionJson("x", "y")["user"];
      // Echoes the data that was sent, so the new name can reach the caller only by way of the
      // server's answer.
      user["user_metadata"] = request.json()["data"];
      return {200, bytesOf(user)};
    }
    return {200, "{}"};
  };
  waitFor(client->resetPasswordForEmail("drita@example.com", "https://app.example"));
  EXPECT_EQ(server.requests[0].target, "/auth/v1/recover");
  EXPECT_EQ(server.requests[0].json(), (Json{{"email", "drita@example.com"}, {"redirect_to", "https://app.example"}}));
  // The client is signed in here, yet a recovery request carries no user token.
  EXPECT_TRUE(server.requests[0].headers.value("authorization").isEmpty());

  waitFor(client->verifyLinkToken("recovery", "hash-1"));
  EXPECT_EQ(server.requests[1].json(), (Json{{"type", "recovery"}, {"token_hash", "hash-1"}}));
  const AuthUser changed = waitFor(client->updateUser(Json{{"data", {{"name", "Drita K."}}}}));
  EXPECT_EQ(server.requests[2].method, "PUT");
  // Verifying the link replaced the session, so the update already runs with the second access
  // token.
  EXPECT_EQ(server.requests[2].headers.value("authorization"), "Bearer eyJ.access.2");
  EXPECT_EQ(changed.json["user_metadata"]["name"], "Drita K.");
  EXPECT_EQ(client->currentSession()->user.json["user_metadata"]["name"], "Drita K.");
  // A link of type recovery is announced as passwordRecovery in place of signedIn, which lets
  // listeners tell the two apart.
  EXPECT_EQ(eventKinds(), (std::vector{AuthChangeEvent::initialSession, AuthChangeEvent::passwordRecovery,
                                       AuthChangeEvent::userUpdated}));
  // The session file holds the changed user for the next run.
  EXPECT_EQ(SessionStore(sessionPath).load()->user, changed);
}

TEST_F(HostedClientTest, ALinksSessionIsTakenUpWithItsRefreshTokenAndARefusedOneLeavesTheSessionAlone) {
  startSignedIn();
  server.handler = [](const Request& request) -> Response {
    if (request.json()["refresh_token"] == "spent") {
      return {400, R"({"code":"refresh_token_not_found","message":"Invalid Refresh Token: Refresh Token Not Found"})"};
    }
    return {200, bytesOf(test::sessionJson("eyJ.access.link", "r-link"))};
  };
  // Unlike a refused renewal of the client's own token, which signs out, a refused link token must
  // leave the current session as it was.
  EXPECT_THROW(waitFor(client->signInWithLinkSession("recovery", "spent")), AuthError);
  EXPECT_EQ(client->currentSession()->accessToken, "eyJ.access.1");

  waitFor(client->signInWithLinkSession("recovery", "r-from-link"));
  // Index 1, because the refused attempt with "spent" was request 0.
  EXPECT_EQ(server.requests[1].method + " " + server.requests[1].target, "POST /auth/v1/token?grant_type=refresh_token");
  EXPECT_EQ(server.requests[1].json(), (Json{{"refresh_token", "r-from-link"}}));
  EXPECT_TRUE(server.requests[1].headers.value("authorization").isEmpty());
  EXPECT_EQ(client->currentSession()->accessToken, "eyJ.access.link");
  // The link's type decides the event: email_change gives userUpdated where recovery gave
  // passwordRecovery.
  waitFor(client->signInWithLinkSession("email_change", "r-other"));
  EXPECT_EQ(eventKinds(), (std::vector{AuthChangeEvent::initialSession, AuthChangeEvent::passwordRecovery,
                                       AuthChangeEvent::userUpdated}));
}

TEST_F(HostedClientTest, StorageAndPlainInsertsInTheProtocolsForm) {
  startSignedIn();
  server.handler = [](const Request& request) -> Response {
    if (request.target.startsWith("/storage/v1/object/sign/"))
      return {200, R"({"signedURL":"/object/sign/applications/f1/a%201.pdf?token=t"})"};
    if (request.target.startsWith("/storage/v1/")) return {200, R"({"Key":"x"})"};
    return {201, {}};
  };
  waitFor(client->uploadObject("applications", "f1/a1/cert 1.pdf", QByteArray("%PDF-1.7"),
                               StorageUpload{.contentType = "application/pdf", .replace = true, .cacheSeconds = 3600}));
  waitFor(client->removeObjects("applications", {"f1/a1/cert 1.pdf"}));
  const QString link = waitFor(client->signedUrl("applications", "f1/a 1.pdf", 600));
  waitFor(client->insert("company_applications", Json{{"id", "a1"}}));

  const auto& sent = server.requests;
  ASSERT_EQ(sent.size(), 4u);
  EXPECT_EQ(sent[0].method + " " + sent[0].target, "POST /storage/v1/object/applications/f1/a1/cert%201.pdf");
  EXPECT_EQ(sent[0].body, "%PDF-1.7");
  EXPECT_EQ(sent[0].headers.value("content-type"), "application/pdf");
  EXPECT_EQ(sent[0].headers.value("x-upsert"), "true");
  EXPECT_EQ(sent[0].headers.value("cache-control"), "3600");
  EXPECT_EQ(sent[0].headers.value("authorization"), "Bearer eyJ.access.1");
  EXPECT_EQ(sent[1].method + " " + sent[1].target, "DELETE /storage/v1/object/applications");
  // The inner braces with a single string make a JSON array of one element, so the paths to remove
  // go out as a list.
  EXPECT_EQ(sent[1].json(), (Json{{"prefixes", {"f1/a1/cert 1.pdf"}}}));
  EXPECT_EQ(sent[2].json(), (Json{{"expiresIn", 600}}));
  // The server answers with a path relative to its storage root; the client puts its address and
  // /storage/v1 in front and keeps the encoding and the token as they came.
  EXPECT_EQ(link, server.url() + "/storage/v1/object/sign/applications/f1/a%201.pdf?token=t");
  EXPECT_EQ(sent[3].method + " " + sent[3].target, "POST /rest/v1/company_applications");
  EXPECT_FALSE(sent[3].headers.contains("prefer"));
}

TEST_F(HostedClientTest, AReadNobodyWaitsForIsAbandonedAndAWriteRunsToItsEnd) {
  startSignedIn();
  // Held answers keep requests open on the server, so the test can cancel while they are under
  // way.
  server.holdAnswers = true;
  server.handler = [](const Request&) -> Response { return {200, "[]"}; };
  CancelSource screen;
  Future<JsonText> read;
  Future<void> write;
  {
    // Calls started inside this block belong to the screen's token. The scope has ended by the
    // time of the cancel, so what counts is where a call began.
    const CancelScope scope(screen.token());
    read = client->select(RestQuery("journal_entries"));
    write = client->upsert("journal_entries", Json{{"id", "e1"}});
  }
  Future<JsonText> unscoped = client->select(RestQuery("companies"));
  // Cancelling waits until the server has all three requests, since a connection closed earlier
  // could not be seen on its side.
  ASSERT_TRUE(runEventsUntil([&] { return server.requests.size() == 3; }));

  screen.cancel();
  EXPECT_THROW(waitFor(read), Cancelled);
  // One closed connection is the abandoned read. The write began in the same scope but is left
  // running, because cutting it off would leave unknown whether the server had stored it.
  ASSERT_TRUE(runEventsUntil([&] { return server.heldClosedByClient == 1; }));
  EXPECT_FALSE(write.isCompleted());
  EXPECT_FALSE(unscoped.isCompleted());

  server.answerHeld();
  EXPECT_NO_THROW(waitFor(write));
  EXPECT_EQ(waitFor(unscoped).toJson(), Json::array());
  // Still one after the answers went out, so neither the write nor the unscoped read was dropped
  // on the way.
  EXPECT_EQ(server.heldClosedByClient, 1);
}

// A read taken in batches while it arrives: a chunked answer gives the rows of
// the whole, in arrays of whole rows; an answer that breaks off, or whose
// array never closes, fails instead of giving the rows that came; an error
// status is the server's error, as for a read taken whole.
TEST_F(HostedClientTest, AReadTakenInBatchesGivesTheWholeOrFails) {
  startSignedIn();
  QByteArray rows = "[";
  // The note holds brackets, a comma and an escaped quote inside a string, which a splitter must
  // not take for the end of a row or of the array.
  for (int i = 0; i < 60000; ++i)
    rows += (i ? "," : "") + QByteArray(R"({"id":"i-)") + QByteArray::number(i) + R"(","note":"[,]\"..."})";
  rows += "]";
  // Builds the raw answer by hand: each part goes out after its length in hexadecimal, so 977
  // bytes are announced as 3d1. With end false the closing zero-length chunk is left out, and the
  // body breaks off.
  const auto chunked = [](const QByteArray& body, qsizetype chunk, bool end) {
    QByteArray raw = "HTTP/1.1 200 OK\r\nContent-Type: application/json\r\nTransfer-Encoding: chunked\r\n"
                     "Connection: close\r\n\r\n";
    for (qsizetype at = 0; at < body.size(); at += chunk) {
      const QByteArray part = body.mid(at, chunk);
      // Uses the part's own size, because the last part is usually shorter than the chunk.
      raw += QByteArray::number(part.size(), 16) + "\r\n" + part + "\r\n";
    }
    if (end) raw += "0\r\n\r\n";
    return raw;
  };
  // Waits for the read to end before it looks at the batches, so a failed read throws from here
  // and returns no rows, even if some batches had come.
  const auto read = [&](const Response& response) {
    // The response is captured by value because the handler stays set on the server after this
    // call returns.
    server.handler = [response](const Request&) { return response; };
    std::vector<QByteArray> batches;
    Future<void> done = client->selectBatches(RestQuery("items"), [&](QByteArray batch) { batches.push_back(batch); });
    waitFor(done);
    Json all = Json::array();
    // Each batch has to parse as an array by itself; joined in order they must equal the whole
    // answer.
    for (const QByteArray& batch : batches) JsonText(batch).forEachItem([&](const Json& row) { all.push_back(row); });
    // Shows that the rows really came in pieces; a single large batch would pass the comparison
    // too.
    EXPECT_GT(batches.size(), 1u);
    return all;
  };

  const Json expected = Json::parse(rows.toStdString());
  EXPECT_EQ(read({.raw = chunked(rows, 977, true)}), expected);
  EXPECT_EQ(read({200, rows}), expected);
  // Cut in the middle of the rows, without the chunk that ends the body. (Whether
  // the network layer notices a missing last chunk behind a closed array
  // depends on timing; the rows are whole then.)
  EXPECT_THROW(read({.raw = chunked(rows.left(rows.size() / 2), 977, false)}), TransportError);
  // Here the transfer is complete and just the closing bracket is missing, so the fault lies in
  // the JSON alone and must still fail the read.
  EXPECT_THROW(read({.raw = chunked(rows.chopped(1), 4096, true)}), TransportError);
  // Promises the full length but carries half of the rows, the same break without chunked
  // encoding.
  QByteArray short_ = "HTTP/1.1 200 OK\r\nContent-Type: application/json\r\nContent-Length: " +
                      QByteArray::number(rows.size()) + "\r\n\r\n" + rows.left(rows.size() / 2);
  EXPECT_THROW(read({.raw = short_}), TransportError);
  try {
    // An error body is not handed over as rows; it is read as the server's error, so the code can
    // be checked below.
    read({400, R"({"code":"22P02","message":"invalid input","details":null,"hint":null})"});
    ADD_FAILURE() << "the read must fail";
  } catch (const RestError& error) {
    EXPECT_EQ(error.code(), "22P02");
  }
}

}  // namespace
}  // namespace vt
