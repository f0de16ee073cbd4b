#pragma once

#include <QByteArray>
#include <QList>
#include <QString>
#include <QTimer>
#include <memory>
#include <optional>
#include <utility>

#include "platform/async/future.h"
#include "platform/async/latest_value.h"
#include "platform/async/lifetime.h"
#include "platform/async/stream.h"
#include "platform/data/auth_session.h"
#include "platform/data/hosted_auth.h"
#include "platform/data/hosted_data.h"
#include "platform/data/json.h"
#include "platform/data/rest_error.h"
#include "platform/data/session_store.h"
#include "platform/state/provider.h"

class QNetworkAccessManager;

namespace vt {

class RealtimeClient;

// The client of the hosted backend: tables, remote procedures, server
// functions, the signed-in session and the realtime channels. Created once at
// start-up when the build uses the hosted backend; never on the local
// backend. Every request carries the application's key and, once signed in,
// the session's access token; an answer that the token has expired renews the
// session once and repeats the request. Failures: RestError (AuthError for
// the authentication service), FunctionError, TransportError.
class HostedClient : public HostedData, public HostedAuth {
 public:
  // `sessionFile` keeps the session between runs; empty means the default
  // file in the application's data folder. A stored session is taken up at
  // once and renewed in the background before it expires.
  HostedClient(QString baseUrl, QString publishableKey, QString sessionFile = {});
  ~HostedClient() override;
  HostedClient(const HostedClient&) = delete;
  HostedClient& operator=(const HostedClient&) = delete;

  const QString& baseUrl() const { return baseUrl_; }
  const QString& publishableKey() const { return publishableKey_; }
  QNetworkAccessManager& network();

  // Tables.
  Future<JsonText> select(const RestQuery& query) override;
  // Batches of about a MiB, cut while the answer comes in.
  Future<void> selectBatches(const RestQuery& query, std::function<void(QByteArray)> batch) override;
  Future<void> upsert(const QString& table, const Json& row) override;
  Future<void> insert(const QString& table, const Json& row) override;
  Future<void> update(const RestQuery& filters, const Json& values) override;
  Future<void> remove(const RestQuery& filters) override;
  Future<Json> rpc(const QString& name, const Json& args = Json::object()) override;
  Future<Json> invokeFunction(const QString& name, const Json& body = nullptr) override;

  // Storage.
  Future<void> uploadObject(const QString& bucket, const QString& path, const QByteArray& bytes,
                            const StorageUpload& how = {}) override;
  Future<void> removeObjects(const QString& bucket, const QStringList& paths) override;
  Future<QString> signedUrl(const QString& bucket, const QString& path, int seconds) override;
  Future<QByteArray> downloadObject(const QString& bucket, const QString& path) override;

  // Authentication.
  Future<Session> signInWithPassword(const QString& email, const QString& password) override;
  Future<AuthAnswer> signUp(const QString& email, const QString& password, const Json& metadata) override;
  Future<AuthAnswer> verifySignUpCode(const QString& email, const QString& code) override;
  Future<void> resendSignUpCode(const QString& email) override;
  // Signs in with the token of a mailed link: "recovery" (announced as
  // passwordRecovery) or "email_change" (announced as userUpdated).
  Future<Session> verifyLinkToken(const QString& type, const QString& tokenHash);
  // Signs in with the session of a mailed link that the server has already
  // spent and sent back to the program: its refresh token buys the session,
  // announced as verifyLinkToken announces it. A refused token is an
  // AuthError; the session signed in before stays.
  Future<Session> signInWithLinkSession(const QString& type, const QString& refreshToken);
  Future<void> resetPasswordForEmail(const QString& email, const QString& redirectTo) override;
  Future<AuthUser> updateUser(const Json& attributes) override;
  // Renews the session with its refresh token; calls made while a renewal
  // runs share it. A refused refresh token signs out.
  Future<Session> refreshSession();
  // Forgets the session here and revokes it on the server.
  Future<void> signOut() override;
  const std::optional<Session>& currentSession() const { return session_; }
  // Authentication events. Every new listener first hears the latest event
  // (initialSession at start), then every event after it.
  Stream<AuthState> authStateChanges() override;

  // Realtime.
  std::shared_ptr<RealtimeChannel> channel(const QString& name) override;
  Future<void> removeChannel(std::shared_ptr<RealtimeChannel> channel) override;

  // The one instance of the program, made by initialize().
  static void initialize(const QString& baseUrl, const QString& publishableKey, const QString& sessionFile = {});
  static bool isInitialized();
  static std::shared_ptr<HostedClient> instance();
  // Forgets the instance (tests only).
  static void reset();

  // Requests still running when the client goes end without resuming.
  std::weak_ptr<const void> lifetimeToken() const { return lifetime_.token(); }

 private:
  struct Request {
    QByteArray method;
    QString path;
    QByteArray query;
    std::optional<QByteArray> body;
    QList<std::pair<QByteArray, QByteArray>> headers;
    QByteArray contentType = "application/json";
    // Told the bytes sent of the body while it goes out.
    std::function<void(qint64, qint64)> onUploadProgress{};
    // When set, takes the body of an answer below 400 while it comes in,
    // instead of Answer::body, as it comes over the wire (`gzip`: still
    // compressed, as the request itself asks for gzip then); a transfer that
    // then breaks off fails.
    std::function<void(QByteArray bytes, bool gzip)> onBody{};
  };
  struct Answer {
    int status = 0;
    QByteArray body;
  };

  // One round trip; `accessToken` (if any) goes out as the bearer token.
  Future<Answer> transfer(Request request, QString accessToken);
  // With the session's token, renewing it once when the server says it has
  // expired.
  Future<Answer> send(Request request);
  // send(), then RestError for a status of 400 or more.
  Future<Answer> sendChecked(Request request);
  // A request to the authentication service: AuthError for a status of 400
  // or more.
  Future<Answer> sendAuth(Request request, bool withSession);
  // sendAuth() without the session for a reply of a user and perhaps a
  // session, which is then the signed-in one.
  Future<AuthAnswer> sendForAuthAnswer(QString path, Json body);
  Future<Session> performRefresh();
  Future<void> refreshInBackground();
  Future<void> revokeOnServer(QString accessToken);

  void adopt(const Session& session, AuthChangeEvent event);
  void forgetSession();
  void scheduleRefresh();
  void announce(AuthChangeEvent event);

  QString baseUrl_;
  QString publishableKey_;
  SessionStore sessionStore_;
  std::optional<Session> session_;
  std::optional<Future<Session>> refreshing_;
  QTimer refreshTimer_;
  LatestValue<AuthState> authFeed_;
  std::unique_ptr<QNetworkAccessManager> network_;
  std::unique_ptr<RealtimeClient> realtime_;
  Lifetime lifetime_;
};

// The hosted client made at start-up; reading it on the local backend, or
// before start-up made it, is an error.
extern const Provider<std::shared_ptr<HostedClient>> supabaseClientProvider;

}  // namespace vt
