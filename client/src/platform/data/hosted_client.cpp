/*
 * Talks HTTP to the hosted backend for tables, procedures, functions, storage and authentication,
 * and opens its realtime connection on first use. transfer sends a request once; send adds the
 * session's token and repeats the request after renewing an expired session; sendChecked and
 * sendAuth turn error statuses into exceptions. The calls share session_: adopt and forgetSession
 * change it together with its stored copy, the refresh timer and the realtime token, and announce
 * tells listeners. initialize must run before instance or the provider is used.
 */
#include "platform/data/hosted_client.h"

#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QPointer>
#include <QUrl>
#include <zlib.h>

#include <algorithm>
#include <limits>
#include <stdexcept>
#include <vector>

#include "platform/async/awaitables.h"
#include "platform/async/cancel_scope.h"
#include "platform/async/worker_thread.h"
#include "platform/data/data_log.h"
#include "platform/data/json_text.h"
#include "platform/data/realtime_client.h"
#include "platform/data/reply_batches.h"

namespace vt {
namespace {

// A static inside a function is built on first use, so it does not depend on the order in which
// files set up their globals. The reference lets initialize and reset change the pointer itself.
std::shared_ptr<HostedClient>& theInstance() {
  static std::shared_ptr<HostedClient> instance;
  return instance;
}

// Deletes the reply once the request is over, unless its manager already did.
struct ReplyHolder {
  QPointer<QNetworkReply> reply;
  ~ReplyHolder() {
    // deleteLater waits for the event loop, since the request may end while one of the reply's own
    // signals is still being delivered.
    if (reply) reply->deleteLater();
  }
};

QString withoutTrailingSlash(QString url) {
  while (url.endsWith(QLatin1Char('/'))) url.chop(1);
  return url;
}

QString restPath(const QString& table) {
  // Encoding keeps a slash or question mark in the name from changing the path.
  return QStringLiteral("/rest/v1/") + QString::fromLatin1(QUrl::toPercentEncoding(table));
}

QByteArray bodyOf(const Json& json) { return QByteArray::fromStdString(json.dump()); }

// The JSON of an answer; an empty body is null.
Json parseAnswer(const QByteArray& body) {
  Json parsed = JsonText(body).toJson();
  if (parsed.is_discarded()) throw TransportError("The server's answer is not JSON");
  return parsed;
}

Session sessionOf(const QByteArray& body) {
  try {
    return Session::fromJson(parseAnswer(body));
  } catch (const std::invalid_argument& error) {
    // Callers are promised TransportError for unusable answers, so the parser's own exception type
    // is translated here.
    throw TransportError(std::string("The server's session is incomplete: ") + error.what());
  }
}

// "/storage/v1/object/<bucket>/<path>", each segment percent-encoded.
QString objectPath(const QString& prefix, const QString& bucket, const QString& path) {
  QString result = prefix + QString::fromLatin1(QUrl::toPercentEncoding(bucket));
  // Slashes stay separators while the text between them is encoded, and empty segments vanish:
  // "a//b c/" becomes "a/b%20c". An empty path leaves just the bucket, which removeObjects relies
  // on.
  for (const QString& segment : path.split(QLatin1Char('/'), Qt::SkipEmptyParts))
    result += QLatin1Char('/') + QString::fromLatin1(QUrl::toPercentEncoding(segment));
  return result;
}

// A sign-up or code answer: a session (the user signed in), {"user",
// "session"}, or a user alone (a code is still needed).
AuthAnswer authAnswerOf(const QByteArray& body) {
  const Json json = parseAnswer(body);
  try {
    if (json.is_object() && json.contains("access_token")) {
      Session session = Session::fromJson(json);
      return AuthAnswer{session.user, session};
    }
    if (json.is_object() && json.contains("user")) {
      AuthAnswer answer;
      // A null user is accepted here and leaves the answer's user empty.
      if (json["user"].is_object()) answer.user = AuthUser::fromJson(json["user"]);
      auto session = json.find("session");
      if (session != json.end() && session->is_object()) answer.session = Session::fromJson(*session);
      return answer;
    }
    if (json.is_object() && json.contains("id")) return AuthAnswer{AuthUser::fromJson(json), std::nullopt};
  } catch (const std::invalid_argument& error) {
    throw TransportError(std::string("The server's answer is incomplete: ") + error.what());
  }
  // JSON of none of the shapes above gives an answer with neither user nor session, not an error.
  return {};
}

// How signing in through a mailed link is announced.
AuthChangeEvent linkEvent(const QString& type) {
  return type == u"recovery" ? AuthChangeEvent::passwordRecovery : AuthChangeEvent::userUpdated;
}

void requireFilters(const RestQuery& query, const char* what) {
  // Without a filter the request would reach every row of the table.
  if (query.filterItems().isEmpty())
    throw std::invalid_argument(std::string(what) + " of " + query.table().toStdString() + " needs a filter");
}

// A whole gzip stream inflated; TransportError when it is not one.
QByteArray inflated(const QByteArray& gzip) {
  z_stream z{};
  // 15 is zlib's largest window, and adding 16 makes it expect a gzip header and trailer.
  if (inflateInit2(&z, 16 + 15) != Z_OK) throw TransportError("Cannot inflate the server's answer");
  QByteArray out;
  // zlib declares its input pointer without const, but inflate only reads through it.
  z.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(gzip.constData()));
  z.avail_in = static_cast<uInt>(gzip.size());
  int status = Z_OK;
  // Input that breaks off ends the loop too: once inflate can make no progress it returns
  // Z_BUF_ERROR instead of Z_OK.
  while (status == Z_OK) {
    char buffer[64 * 1024];
    z.next_out = reinterpret_cast<Bytef*>(buffer);
    z.avail_out = sizeof buffer;
    status = inflate(&z, Z_NO_FLUSH);
    out.append(buffer, static_cast<qsizetype>(sizeof buffer - z.avail_out));
  }
  // Runs before the status is checked, so zlib's state is also freed when the stream turns out to
  // be broken.
  inflateEnd(&z);
  if (status != Z_STREAM_END) throw TransportError("The server's answer is not whole");
  return out;
}


}  // namespace

// session_ is loaded through sessionStore_, so the class must declare the store first. The initial
// event is announced even without a stored session. A stored session that has already expired is
// renewed as soon as the event loop runs, because scheduleRefresh then starts the timer with 0.
HostedClient::HostedClient(QString baseUrl, QString publishableKey, QString sessionFile)
    : baseUrl_(withoutTrailingSlash(std::move(baseUrl))),
      publishableKey_(std::move(publishableKey)),
      sessionStore_(std::move(sessionFile)),
      session_(sessionStore_.load()) {
  refreshTimer_.setSingleShot(true);
  QObject::connect(&refreshTimer_, &QTimer::timeout, [this] { refreshInBackground(); });
  announce(AuthChangeEvent::initialSession);
  scheduleRefresh();
}

HostedClient::~HostedClient() { authFeed_.close(); }

QNetworkAccessManager& HostedClient::network() {
  if (!network_) network_ = std::make_unique<QNetworkAccessManager>();
  return *network_;
}

// Requests ---------------------------------------------------------------

Future<HostedClient::Answer> HostedClient::transfer(Request request, QString accessToken) {
  // A read is abandoned once nobody waits for it (see CancelScope); a write
  // always runs to its end, since the server may have carried it out.
  const CancelToken cancel = request.method == "GET" ? CancelScope::current() : CancelToken();
  QUrl url(baseUrl_ + request.path);
  // The query arrives percent-encoded; StrictMode keeps Qt from correcting it as its tolerant mode
  // would.
  if (!request.query.isEmpty()) url.setQuery(QString::fromLatin1(request.query), QUrl::StrictMode);
  QNetworkRequest outgoing(url);
  outgoing.setRawHeader("apikey", publishableKey_.toUtf8());
  if (!accessToken.isEmpty()) outgoing.setRawHeader("Authorization", "Bearer " + accessToken.toUtf8());
  outgoing.setRawHeader("Accept", "application/json");
  if (request.body) outgoing.setHeader(QNetworkRequest::ContentTypeHeader, request.contentType);
  // Set after the defaults, so a request's own header replaces a default of the same name.
  for (const auto& [name, value] : request.headers) outgoing.setRawHeader(name, value);
  outgoing.setTransferTimeout(QNetworkRequest::DefaultTransferTimeoutConstant);

  ReplyHolder holder{network().sendCustomRequest(outgoing, request.method, request.body.value_or(QByteArray()))};
  if (request.onUploadProgress)
    QObject::connect(holder.reply, &QNetworkReply::uploadProgress, holder.reply,
                     [told = request.onUploadProgress](qint64 sent, qint64 total) { told(sent, total); });
  // An answer that is not taken whole: what has come is handed on, once the
  // status shows it is not an error (those are read whole).
  const auto bodyTaken = [reply = holder.reply] {
    const QVariant status = reply ? reply->attribute(QNetworkRequest::HttpStatusCodeAttribute) : QVariant();
    // There is no status until the answer's headers have arrived, so an absent one counts as not
    // taken.
    return status.isValid() && status.toInt() < 400;
  };
  // Qt inflates an answer itself unless the request sets its own Accept-Encoding, as selectBatches
  // does. The bytes then arrive still compressed, and the receiver has to be told.
  const auto gzipped = [reply = holder.reply] {
    return reply && reply->rawHeader("Content-Encoding").trimmed().toLower() == "gzip";
  };
  if (request.onBody)
    QObject::connect(holder.reply, &QNetworkReply::readyRead, holder.reply,
                     [reply = holder.reply, onBody = request.onBody, bodyTaken, gzipped] {
                       if (reply && bodyTaken()) onBody(reply->readAll(), gzipped());
                     });
  // Aborting makes the reply finish, which ends the wait below; the check for cancellation then
  // turns it into Cancelled.
  const CancelRegistration abandon = cancel.onCancel([reply = holder.reply] {
    if (reply) reply->abort();
  });
  // Awaited futures are named throughout: GCC 12 can destroy the temporaries
  // of a co_await expression twice when the awaited future rethrows.
  Future<void> done = finished(holder.reply);
  co_await done;
  // Checked before the status, because an aborted reply would otherwise be reported as a network
  // error.
  if (cancel.isCancelled()) throw Cancelled();
  if (!holder.reply) throw TransportError("The request was abandoned");
  const QVariant status = holder.reply->attribute(QNetworkRequest::HttpStatusCodeAttribute);
  // Without a status no HTTP answer came at all. An answer with an error status is returned like
  // the others, and the callers decide what it means.
  if (!status.isValid())
    throw TransportError("Network error: " + holder.reply->errorString().toStdString());
  if (request.onBody && bodyTaken()) {
    // Whatever came of a body that broke off is no answer.
    if (holder.reply->error() != QNetworkReply::NoError)
      throw TransportError("Network error: " + holder.reply->errorString().toStdString());
    // Hands on the bytes that were still unread when the reply finished. The Answer then has an
    // empty body, since onBody has received it.
    if (holder.reply->bytesAvailable() > 0) request.onBody(holder.reply->readAll(), gzipped());
    co_return Answer{status.toInt(), {}};
  }
  // An error's body that came compressed because the request asked for it.
  if (request.onBody && gzipped()) co_return Answer{status.toInt(), inflated(holder.reply->readAll())};
  co_return Answer{status.toInt(), JsonText::readBody(*holder.reply)};
}

Future<HostedClient::Answer> HostedClient::send(Request request) {
  // Copied, because the session can be renewed or ended while the request is under way, and the
  // checks below compare against the token that was sent.
  const QString token = session_ ? session_->accessToken : QString();
  // The request is copied rather than moved, since it may have to be sent a second time.
  Future<Answer> first = transfer(request, token);
  Answer answer = co_await first;
  if (answer.status != 401 || token.isEmpty() || !session_) co_return answer;
  // A 401 counts as expiry when the server's message says so, or when the token that was sent is
  // still the current one and has run out by the local clock. Other refusals go back to the caller
  // unchanged.
  const bool expired = RestError::fromResponse(answer.status, answer.body)
                           .message()
                           .contains(QLatin1String("expired"), Qt::CaseInsensitive) ||
                       (session_->accessToken == token && session_->isExpired());
  if (!expired) co_return answer;
  // If the current token differs from the one sent, another call has renewed it meanwhile, and the
  // request is just repeated with the new one.
  if (session_->accessToken == token) {
    bool renewed = false;
    Future<Session> renewal = refreshSession();
    try {
      co_await renewal;
      renewed = true;
    } catch (const std::exception& error) {
      qCInfo(dataLog).noquote() << "The expired session could not be renewed:" << error.what();
    }
    // The caller gets the original 401, not the error of the failed renewal, which is only logged.
    if (!renewed) co_return answer;
  }
  // Renewed here or by a call that ran meanwhile.
  if (!session_) co_return answer;
  // The second answer is final: another 401 is returned without a further renewal.
  Future<Answer> again = transfer(request, session_->accessToken);
  co_return co_await again;
}

Future<HostedClient::Answer> HostedClient::sendChecked(Request request) {
  Future<Answer> sent = send(std::move(request));
  Answer answer = co_await sent;
  if (answer.status >= 400) throw RestError::fromResponse(answer.status, answer.body);
  co_return answer;
}

// Tables, procedures, functions -------------------------------------------

namespace {

// Replies from this size on are parsed off the application's thread.
constexpr qsizetype kParsedAside = 1024 * 1024;

}  // namespace

Future<JsonText> HostedClient::select(const RestQuery& query) {
  Request request{"GET", restPath(query.table()), RestQuery::encode(query.readItems()), std::nullopt, {}};
  Future<Answer> sent = sendChecked(std::move(request));
  Answer answer = co_await sent;
  // Small answers are parsed right here, which spares them the trip to a worker thread.
  if (answer.body.size() < kParsedAside) {
    JsonText rows(answer.body);
    if (!rows.isValid()) throw TransportError("The server's answer is not JSON");
    co_return rows;
  }
  // A large read is parsed on a worker thread and its text let go at once.
  Future<JsonText> parsed = runOnWorkerThread<JsonText>([body = std::move(answer.body)]() mutable {
    JsonText rows(body);
    body = QByteArray();
    if (!rows.isValid()) throw TransportError("The server's answer is not JSON");
    return rows;
  });
  JsonText rows = co_await parsed;
  co_return rows;
}

Future<void> HostedClient::selectBatches(const RestQuery& query, std::function<void(QByteArray)> batch) {
  Request request{"GET", restPath(query.table()), RestQuery::encode(query.readItems()), std::nullopt, {}};
  // Asked for here, the answer comes compressed and is inflated off the
  // application's thread.
  request.headers.append({QByteArray("Accept-Encoding"), QByteArray("gzip")});
  auto batches = std::make_shared<ReplyBatches>(std::move(batch));
  // Batches still on their way when the read fails are dropped.
  struct Stop {
    std::shared_ptr<ReplyBatches> batches;
    // Runs on each way out of the coroutine, whether by an exception or after finish has
    // completed.
    ~Stop() { batches->stop(); }
  } const stop{batches};
  // The request can go out twice when send renews the session. The rows still arrive once, because
  // transfer passes on bodies only for statuses below 400, so the refused first attempt adds
  // nothing to the batches.
  request.onBody = [batches](QByteArray bytes, bool gzip) { batches->add(std::move(bytes), gzip); };
  Future<Answer> sent = sendChecked(std::move(request));
  co_await sent;
  // The end of the transfer is not the end of the work. The future of finish must be awaited
  // before `stop` goes out of scope, or batches still in preparation would be dropped.
  Future<void> cut = batches->finish();
  co_await cut;
}

Future<void> HostedClient::upsert(const QString& table, const Json& row) {
  Request request{"POST", restPath(table), {}, bodyOf(row), {}};
  // Makes the server update a row whose primary key exists already instead of refusing it as a
  // duplicate.
  request.headers.append({QByteArray("Prefer"), QByteArray("resolution=merge-duplicates")});
  Future<Answer> sent = sendChecked(std::move(request));
  co_await sent;
}

Future<void> HostedClient::insert(const QString& table, const Json& row) {
  // Sent without the merge preference of upsert, so a row whose key exists already is refused and
  // surfaces as a RestError.
  Request request{"POST", restPath(table), {}, bodyOf(row), {}};
  Future<Answer> sent = sendChecked(std::move(request));
  co_await sent;
}

Future<void> HostedClient::update(const RestQuery& filters, const Json& values) {
  requireFilters(filters, "An update");
  // The query is built from the same filter items that requireFilters has just checked, so the
  // request cannot go out without one.
  Request request{"PATCH", restPath(filters.table()), RestQuery::encode(filters.filterItems()), bodyOf(values), {}};
  Future<Answer> sent = sendChecked(std::move(request));
  co_await sent;
}

Future<void> HostedClient::remove(const RestQuery& filters) {
  requireFilters(filters, "A delete");
  Request request{"DELETE", restPath(filters.table()), RestQuery::encode(filters.filterItems()), std::nullopt, {}};
  Future<Answer> sent = sendChecked(std::move(request));
  co_await sent;
}

Future<Json> HostedClient::rpc(const QString& name, const Json& args) {
  const QString path = QStringLiteral("/rest/v1/rpc/") + QString::fromLatin1(QUrl::toPercentEncoding(name));
  // Null arguments are sent as {}, so a procedure without parameters still gets a JSON object.
  Request request{"POST", path, {}, bodyOf(args.is_null() ? Json::object() : args), {}};
  Future<Answer> sent = sendChecked(std::move(request));
  const Answer answer = co_await sent;
  co_return parseAnswer(answer.body);
}

Future<Json> HostedClient::invokeFunction(const QString& name, const Json& body) {
  const QString path = QStringLiteral("/functions/v1/") + QString::fromLatin1(QUrl::toPercentEncoding(name));
  std::optional<QByteArray> payload;
  // A null body stays absent altogether, and transfer then sets no content type.
  if (!body.is_null()) payload = bodyOf(body);
  Request request{"POST", path, {}, payload, {}};
  // Uses send, not sendChecked, because a failed function's reply has to reach the caller inside
  // FunctionError, which a RestError would replace.
  Future<Answer> sent = send(std::move(request));
  const Answer answer = co_await sent;
  Json reply = JsonText(answer.body).toJson();
  // A reply that is not JSON is kept as a JSON string holding its raw text.
  if (reply.is_discarded()) reply = answer.body.toStdString();
  const Json* error = nullptr;
  if (reply.is_object()) {
    auto found = reply.find("error");
    if (found != reply.end() && !found->is_null()) error = &*found;
  }
  // A function can also report failure under a good status: a 200 with a non-null "error" member
  // throws as well.
  if (answer.status >= 400 || error) {
    QString message = QStringLiteral("HTTP %1").arg(answer.status);
    // {"error": "no seats"} gives the message no seats; an error that is an object gives its JSON
    // text; a 502 without an error member keeps "HTTP 502".
    if (error) message = QString::fromStdString(error->is_string() ? error->get<std::string>() : error->dump());
    throw FunctionError(answer.status, message, reply);
  }
  co_return reply;
}

// Storage -----------------------------------------------------------------

Future<void> HostedClient::uploadObject(const QString& bucket, const QString& path, const QByteArray& bytes,
                                        const StorageUpload& how) {
  Request request{"POST", objectPath(QStringLiteral("/storage/v1/object/"), bucket, path), {}, bytes, {}};
  request.contentType = how.contentType.toUtf8();
  // With "false" the server refuses to overwrite an object that already exists at the path.
  request.headers.append({QByteArray("x-upsert"), how.replace ? QByteArray("true") : QByteArray("false")});
  request.headers.append({QByteArray("cache-control"), QByteArray::number(how.cacheSeconds)});
  // An empty callback is fine: transfer connects the progress signal only when one is set.
  request.onUploadProgress = how.progress;
  Future<Answer> sent = sendChecked(std::move(request));
  co_await sent;
}

Future<void> HostedClient::removeObjects(const QString& bucket, const QStringList& paths) {
  Json prefixes = Json::array();
  for (const QString& path : paths) prefixes.push_back(path.toStdString());
  // The URL names just the bucket; the objects to delete are listed in the body, so one request
  // covers all the paths.
  Request request{"DELETE", objectPath(QStringLiteral("/storage/v1/object/"), bucket, {}), {},
                  bodyOf(Json{{"prefixes", prefixes}}), {}};
  Future<Answer> sent = sendChecked(std::move(request));
  co_await sent;
}

Future<QString> HostedClient::signedUrl(const QString& bucket, const QString& path, int seconds) {
  Request request{"POST", objectPath(QStringLiteral("/storage/v1/object/sign/"), bucket, path), {},
                  bodyOf(Json{{"expiresIn", seconds}}), {}};
  Future<Answer> sent = sendChecked(std::move(request));
  const Answer answer = co_await sent;
  const Json json = parseAnswer(answer.body);
  auto found = json.is_object() ? json.find("signedURL") : json.end();
  // The object check comes first, so that `found` is not dereferenced for an answer that is an
  // array or a plain value.
  if (!json.is_object() || found == json.end() || !found->is_string())
    throw TransportError("The server's answer holds no signed link");
  const QString link = QString::fromStdString(found->get<std::string>());
  // The server answers a path below the storage service.
  if (link.startsWith(QLatin1String("http://")) || link.startsWith(QLatin1String("https://"))) co_return link;
  // A path that already has the service prefix does not get it twice: "/storage/v1/object/x" is
  // joined to the base as it is, while "/object/x" and "object/x" both become
  // "/storage/v1/object/x".
  if (link.startsWith(QLatin1String("/storage/v1/"))) co_return baseUrl_ + link;
  co_return baseUrl_ + QStringLiteral("/storage/v1") + (link.startsWith(QLatin1Char('/')) ? link : "/" + link);
}

Future<QByteArray> HostedClient::downloadObject(const QString& bucket, const QString& path) {
  // Being a GET, the download is abandoned when its waiting caller is cancelled. The object is
  // held in memory whole.
  Request request{"GET", objectPath(QStringLiteral("/storage/v1/object/authenticated/"), bucket, path), {}, {}, {}};
  Future<Answer> sent = sendChecked(std::move(request));
  const Answer answer = co_await sent;
  co_return answer.body;
}

// Authentication ----------------------------------------------------------

Future<HostedClient::Answer> HostedClient::sendAuth(Request request, bool withSession) {
  // Without a session the request goes straight to transfer: it carries no bearer token, and a 401
  // is the service's answer to the credentials, not a reason to renew a session.
  Future<Answer> sent = withSession ? send(std::move(request)) : transfer(std::move(request), QString());
  Answer answer = co_await sent;
  if (answer.status >= 400) throw AuthError(RestError::fromResponse(answer.status, answer.body));
  co_return answer;
}

Future<Session> HostedClient::signInWithPassword(const QString& email, const QString& password) {
  const Json credentials{{"email", email.toStdString()}, {"password", password.toStdString()}};
  Request request{"POST", QStringLiteral("/auth/v1/token"), "grant_type=password", bodyOf(credentials), {}};
  Future<Answer> sent = sendAuth(std::move(request), false);
  const Answer answer = co_await sent;
  Session session = sessionOf(answer.body);
  // The session is stored and announced before the caller resumes, so code after the await can
  // already make requests with it.
  adopt(session, AuthChangeEvent::signedIn);
  co_return session;
}

// Path and body are taken by value, because the coroutine outlives the temporaries that signUp and
// verifySignUpCode pass in.
Future<AuthAnswer> HostedClient::sendForAuthAnswer(QString path, Json body) {
  Request request{"POST", std::move(path), {}, bodyOf(body), {}};
  Future<Answer> sent = sendAuth(std::move(request), false);
  const Answer answer = co_await sent;
  AuthAnswer result = authAnswerOf(answer.body);
  // An answer without a session, as when a code is still to be entered, leaves the current session
  // untouched.
  if (result.session) adopt(*result.session, AuthChangeEvent::signedIn);
  co_return result;
}

Future<AuthAnswer> HostedClient::signUp(const QString& email, const QString& password, const Json& metadata) {
  return sendForAuthAnswer(
      QStringLiteral("/auth/v1/signup"),
      Json{{"email", email.toStdString()}, {"password", password.toStdString()}, {"data", metadata}});
}

Future<AuthAnswer> HostedClient::verifySignUpCode(const QString& email, const QString& code) {
  return sendForAuthAnswer(QStringLiteral("/auth/v1/verify"),
                           Json{{"type", "signup"}, {"email", email.toStdString()}, {"token", code.toStdString()}});
}

Future<Session> HostedClient::verifyLinkToken(const QString& type, const QString& tokenHash) {
  const Json body{{"type", type.toStdString()}, {"token_hash", tokenHash.toStdString()}};
  Request request{"POST", QStringLiteral("/auth/v1/verify"), {}, bodyOf(body), {}};
  Future<Answer> sent = sendAuth(std::move(request), false);
  const Answer answer = co_await sent;
  Session session = sessionOf(answer.body);
  // The type decides the event: "recovery" is announced as passwordRecovery, other types as
  // userUpdated, and signedIn is not sent here.
  adopt(session, linkEvent(type));
  co_return session;
}

Future<Session> HostedClient::signInWithLinkSession(const QString& type, const QString& refreshToken) {
  // The link brings only a refresh token, so it is traded for a whole session here, with the same
  // grant that performRefresh uses.
  const Json body{{"refresh_token", refreshToken.toStdString()}};
  Request request{"POST", QStringLiteral("/auth/v1/token"), "grant_type=refresh_token", bodyOf(body), {}};
  Future<Answer> sent = sendAuth(std::move(request), false);
  const Answer answer = co_await sent;
  Session session = sessionOf(answer.body);
  adopt(session, linkEvent(type));
  co_return session;
}

Future<void> HostedClient::resendSignUpCode(const QString& email) {
  const Json body{{"type", "signup"}, {"email", email.toStdString()}};
  Request request{"POST", QStringLiteral("/auth/v1/resend"), {}, bodyOf(body), {}};
  Future<Answer> sent = sendAuth(std::move(request), false);
  co_await sent;
}

Future<void> HostedClient::resetPasswordForEmail(const QString& email, const QString& redirectTo) {
  const Json body{{"email", email.toStdString()}, {"redirect_to", redirectTo.toStdString()}};
  Request request{"POST", QStringLiteral("/auth/v1/recover"), {}, bodyOf(body), {}};
  Future<Answer> sent = sendAuth(std::move(request), false);
  co_await sent;
}

Future<AuthUser> HostedClient::updateUser(const Json& attributes) {
  if (!session_) throw AuthError(401, QString(), QStringLiteral("Auth session missing"));
  Request request{"PUT", QStringLiteral("/auth/v1/user"), {}, bodyOf(attributes), {}};
  Future<Answer> sent = sendAuth(std::move(request), true);
  const Answer answer = co_await sent;
  AuthUser user;
  try {
    user = AuthUser::fromJson(parseAnswer(answer.body));
  } catch (const std::invalid_argument& error) {
    throw TransportError(std::string("The server's user is incomplete: ") + error.what());
  }
  // During the wait the user may have signed out or changed to another account; the new data is
  // taken over only into a session of the same user.
  if (session_ && session_->user.id == user.id) {
    // The copy keeps the tokens and the expiry and replaces just the user; adopt then saves it and
    // tells listeners.
    Session changed = *session_;
    changed.user = user;
    adopt(changed, AuthChangeEvent::userUpdated);
  }
  co_return user;
}

Future<Session> HostedClient::refreshSession() {
  // Calls that come during a renewal share its future. Side by side they would send the same
  // refresh token twice, and a refusal of the second could end the session the first had renewed.
  if (refreshing_ && !refreshing_->isCompleted()) return *refreshing_;
  refreshing_ = performRefresh();
  return *refreshing_;
}

Future<Session> HostedClient::performRefresh() {
  if (!session_) throw AuthError(401, QString(), QStringLiteral("Auth session missing"));
  // Remembered so that a refusal can be matched to the session it belongs to after the wait.
  const QString refreshToken = session_->refreshToken;
  const Json body{{"refresh_token", refreshToken.toStdString()}};
  Request request{"POST", QStringLiteral("/auth/v1/token"), "grant_type=refresh_token", bodyOf(body), {}};
  // Must not go through send: on an expired token send calls refreshSession, which would return
  // this very renewal, and it would wait for itself.
  Future<Answer> sent = transfer(std::move(request), QString());
  const Answer answer = co_await sent;
  if (answer.status >= 400) {
    AuthError error(RestError::fromResponse(answer.status, answer.body));
    // A refused refresh token ends the session; a failing server does not.
    const bool refused = answer.status == 400 || answer.status == 401;
    // If a new sign-in replaced the session during the wait, the refusal concerns the old token
    // and leaves the new session alone.
    if (refused && session_ && session_->refreshToken == refreshToken) {
      forgetSession();
      announce(AuthChangeEvent::signedOut);
    }
    throw error;
  }
  Session session = sessionOf(answer.body);
  adopt(session, AuthChangeEvent::tokenRefreshed);
  co_return session;
}

// Started by the timer, which does not look at the result, so failures are caught and logged here.
Future<void> HostedClient::refreshInBackground() {
  bool failed = false;
  Future<Session> renewal = refreshSession();
  try {
    co_await renewal;
  } catch (const std::exception& error) {
    failed = true;
    qCWarning(dataLog).noquote() << "Renewing the session failed:" << error.what();
  }
  // Signed out by a refused token: nothing to retry.
  constexpr int retryMilliseconds = 15'000;
  // Only failures need a new start of the timer; after a success adopt has already scheduled the
  // next renewal.
  if (failed && session_) refreshTimer_.start(retryMilliseconds);
}

Future<void> HostedClient::signOut() {
  // Copied before the session is forgotten, since its access token is still needed to revoke it on
  // the server.
  const std::optional<Session> previous = session_;
  // The local sign-out comes first and does not depend on the network, so the user is signed out
  // even when the server cannot be reached.
  forgetSession();
  announce(AuthChangeEvent::signedOut);
  if (!previous) co_return;
  Future<void> revoked = revokeOnServer(previous->accessToken);
  co_await revoked;
}

Future<void> HostedClient::revokeOnServer(QString accessToken) {
  // Signed out here already; the server's answer only decides whether the
  // refresh tokens are revoked there too.
  Request request{"POST", QStringLiteral("/auth/v1/logout"), {}, std::nullopt, {}};
  Future<Answer> sent = transfer(std::move(request), std::move(accessToken));
  try {
    const Answer answer = co_await sent;
    // A 401 means the server no longer accepts the token, so it is not worth a warning. Other
    // failures are logged but not thrown, and signOut still completes.
    if (answer.status >= 400 && answer.status != 401)
      qCWarning(dataLog).noquote() << "The server did not revoke the session:"
                                   << RestError::fromResponse(answer.status, answer.body).message();
  } catch (const std::exception& error) {
    qCWarning(dataLog).noquote() << "The server did not revoke the session:" << error.what();
  }
}

Stream<AuthState> HostedClient::authStateChanges() { return authFeed_.stream(); }

// Announces last, so a listener that reacts at once finds the new session, its stored copy, the
// realtime token and the timer already in place.
void HostedClient::adopt(const Session& session, AuthChangeEvent event) {
  session_ = session;
  sessionStore_.save(session);
  if (realtime_) realtime_->setAccessToken(session.accessToken);
  scheduleRefresh();
  announce(event);
}

// Does not announce anything itself; performRefresh and signOut send signedOut right after it.
void HostedClient::forgetSession() {
  session_.reset();
  sessionStore_.clear();
  refreshTimer_.stop();
  if (realtime_) realtime_->setAccessToken({});
}

void HostedClient::scheduleRefresh() {
  if (!session_) {
    refreshTimer_.stop();
    return;
  }
  // Renew a minute before expiry, or halfway through a shorter life.
  const qint64 margin = std::min<qint64>(60, std::max<qint64>(session_->expiresIn, 0) / 2);
  const qint64 due = session_->expiresAt - margin - QDateTime::currentSecsSinceEpoch();
  // A moment already past becomes 0, which fires at the next turn of the event loop. The upper
  // bound is there because QTimer takes an int, about 24 days in milliseconds; a longer wait just
  // means an earlier renewal.
  const qint64 milliseconds = std::clamp<qint64>(due * 1000, 0, std::numeric_limits<int>::max());
  refreshTimer_.start(static_cast<int>(milliseconds));
}

// The event carries the session as it is now, so session_ must be changed before this is called.
void HostedClient::announce(AuthChangeEvent event) { authFeed_.set(AuthState{event, session_}); }

// Realtime ----------------------------------------------------------------

std::shared_ptr<RealtimeChannel> HostedClient::channel(const QString& name) {
  if (!realtime_) {
    QUrl url(baseUrl_);
    // The socket follows the base address: an https base gives an encrypted wss connection, other
    // schemes give ws.
    url.setScheme(url.scheme() == QLatin1String("https") ? QStringLiteral("wss") : QStringLiteral("ws"));
    url.setPath(url.path() + QStringLiteral("/realtime/v1/websocket"));
    url.setQuery(QStringLiteral("apikey=") + QString::fromLatin1(QUrl::toPercentEncoding(publishableKey_)),
                 QUrl::StrictMode);
    realtime_ = std::make_unique<RealtimeClient>(url);
    // adopt passes tokens only to a connection that exists, so one opened after signing in has to
    // be given the current token here.
    if (session_) realtime_->setAccessToken(session_->accessToken);
  }
  return realtime_->channel(name);
}

Future<void> HostedClient::removeChannel(std::shared_ptr<RealtimeChannel> channel) {
  // Before the first channel call there is no connection, and so nothing to remove; the returned
  // future is complete in both cases.
  if (realtime_) realtime_->remove(channel);
  return Future<void>::value();
}

// The program's instance ----------------------------------------------------

void HostedClient::initialize(const QString& baseUrl, const QString& publishableKey, const QString& sessionFile) {
  // A repeated call keeps the existing client and ignores its arguments; different settings take
  // effect only after reset.
  if (theInstance()) return;
  theInstance() = std::make_shared<HostedClient>(baseUrl, publishableKey, sessionFile);
}

bool HostedClient::isInitialized() { return theInstance() != nullptr; }

std::shared_ptr<HostedClient> HostedClient::instance() {
  // Throws instead of returning null, so a forgotten initialize shows up at the first use.
  if (!theInstance()) throw std::logic_error("the hosted client was not initialised");
  return theInstance();
}

// Gives up the program's own reference only; a client that others still hold lives on until they
// let it go.
void HostedClient::reset() { theInstance().reset(); }

// Creates nothing itself: it hands out the instance that initialize made, and building its value
// earlier throws the logic_error of instance.
const Provider<std::shared_ptr<HostedClient>> supabaseClientProvider(
    [](Ref&) { return HostedClient::instance(); }, {.name = "supabaseClientProvider", .keepAlive = true});

}  // namespace vt
