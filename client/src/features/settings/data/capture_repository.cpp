/*
 * Carries a photo from a phone to the desktop through a row of the hosted captures table. start
 * inserts a row under a fresh token, link puts that token into the address the phone opens, watch
 * reads the row's image, and finish deletes the row. uploadCapture is the phone's half: it posts
 * the photo with the token to a server function, and checkCaptureAnswer turns a refusal into an
 * exception. The local repository keeps the same interface without a row or a link, and its stream
 * ends without a photo.
 */
#include "features/settings/data/capture_repository.h"

#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QRandomGenerator>
#include <QTimer>

#include "platform/async/awaitables.h"
#include "platform/async/ui_thread.h"
#include "platform/config/app_config.h"
#include "platform/data/backend_repository_provider.h"
#include "platform/data/hosted_client.h"
#include "platform/data/json.h"
#include "platform/data/json_text.h"
#include "platform/data/rest_error.h"
#include "platform/data/rest_query.h"
#include "platform/data/supabase_watch.h"

namespace vt {

namespace {

const QString kTable = QStringLiteral("captures");
// The time between timed reads of a watched capture, on top of whatever else makes the live query
// read.
constexpr std::chrono::seconds kRefreshEvery{4};

// Takes its arguments by value, because references could dangle once the coroutine suspends. Gives
// none when the token has no row or its image isn't a string, such as a null.
Future<std::optional<QString>> readImage(std::shared_ptr<HostedClient> client, QString token) {
  RestQuery query(kTable);
  query.select(QStringLiteral("image_base64")).eq(QStringLiteral("token"), token).limit(1);
  Future<JsonText> read = client->select(query);
  const JsonText rows = co_await read;
  std::optional<QString> image;
  rows.forEachItem([&](const Json& row) {
    const auto found = row.find("image_base64");
    if (found != row.end() && found->is_string()) image = QString::fromStdString(found->get<std::string>());
  });
  co_return image;
}

Future<QString> insertCapture(std::shared_ptr<HostedClient> client, QString kind) {
  // This is a reference into the client, so the session is used up before the first suspension.
  const std::optional<Session>& session = client->currentSession();
  if (!session) throw std::runtime_error("a phone capture needs a signed-in user");
  const QString token = CaptureRepository::newToken();
  Future<void> inserted = client->insert(kTable, Json{{"token", token.toStdString()},
                                                      {"user_id", session->user.id.toStdString()},
                                                      {"kind", kind.toStdString()}});
  // The token goes back only once the row is in, so a link built from it names an existing
  // capture.
  co_await inserted;
  co_return token;
}

Future<void> deleteCapture(std::shared_ptr<HostedClient> client, QString token) {
  RestQuery filters(kTable);
  filters.eq(QStringLiteral("token"), token);
  Future<void> removed = client->remove(filters);
  co_await removed;
}

}  // namespace

QString CaptureRepository::newToken() {
  const QByteArray alphabet(kAlphabet);
  QString token;
  token.reserve(kTokenLength);
  for (int i = 0; i < kTokenLength; ++i) {
    // bounded stays below its argument, giving 0 to 56 for the 57 characters, so the index is
    // within the alphabet.
    token += QLatin1Char(alphabet.at(static_cast<qsizetype>(QRandomGenerator::system()->bounded(alphabet.size()))));
  }
  return token;
}

QString captureOrigin() {
  QString origin = qEnvironmentVariable("VANTOREL_CAPTURE_ORIGIN");
  // A variable set to nothing counts as unset. Trailing slashes are cut off next, as captureLink
  // adds its own slash before the #.
  if (origin.isEmpty()) origin = AppConfig::hostedUrl();
  while (origin.endsWith(QLatin1Char('/'))) origin.chop(1);
  return origin;
}

QUrl captureLink(const QString& origin, const QString& token, const QString& kind) {
  // Everything after the # is the URL's fragment, token and ?kind= included, so a browser doesn't
  // send it when it requests the page; the page reads it itself.
  return QUrl(origin + QStringLiteral("/#/capture/") + token + QStringLiteral("?kind=") + kind);
}

SupabaseCaptureRepository::SupabaseCaptureRepository(std::shared_ptr<HostedClient> client)
    : client_(std::move(client)) {}

Future<QString> SupabaseCaptureRepository::start(QString kind) { return insertCapture(client_, std::move(kind)); }

std::optional<QUrl> SupabaseCaptureRepository::link(const QString& token, const QString& kind) const {
  return captureLink(captureOrigin(), token, kind);
}

Stream<QByteArray> SupabaseCaptureRepository::watch(QString token) {
  // The refresh ticks live as long as the query that holds the read.
  StreamController<RefreshEvent> ticks({.broadcast = true});
  auto timer = std::make_shared<QTimer>();
  timer->setInterval(kRefreshEvery);
  QObject::connect(timer.get(), &QTimer::timeout, [ticks] {
    if (!ticks.isClosed()) ticks.add({});
  });
  timer->start();
  auto client = client_;
  // The read lambda captures timer without using it: that copy keeps the timer running after this
  // method returns.
  Stream<std::optional<QString>> rows = watchQuery<std::optional<QString>>(
      client_, [client, token, timer] { return readImage(client, token); }, {kTable},
      {.filterColumn = QStringLiteral("token"), .filterValue = token, .refresh = ticks.stream()});
  // Wraps the query instead of mapping it, since a map gives one value for each it gets and reads
  // without a photo must give none. Errors and the end pass through unchanged.
  return Stream<QByteArray>(
      [rows](StreamHandlers<QByteArray> handlers) {
        return rows.listen(
            [onData = handlers.onData](const std::optional<QString>& image) {
              if (!image || image->isEmpty() || !onData) return;
              onData(QByteArray::fromBase64(image->toLatin1()));
            },
            handlers.onError, handlers.onDone);
      },
      false);
}

Future<void> SupabaseCaptureRepository::finish(QString token) { return deleteCapture(client_, std::move(token)); }

Future<QString> LocalCaptureRepository::start(QString) { return Future<QString>::value(newToken()); }

std::optional<QUrl> LocalCaptureRepository::link(const QString&, const QString&) const { return std::nullopt; }

Stream<QByteArray> LocalCaptureRepository::watch(QString) {
  return Stream<QByteArray>(
      [](StreamHandlers<QByteArray> handlers) {
        auto alive = std::make_shared<bool>(true);
        // The end is posted rather than called here, so the listener has its Subscription before
        // onDone runs. Cancelling before that clears the shared flag, and the posted call does
        // nothing.
        postToUiThread([alive, onDone = handlers.onDone] {
          if (*alive && onDone) onDone();
        });
        return Subscription([alive] { *alive = false; });
      },
      false);
}

Future<void> LocalCaptureRepository::finish(QString) { return Future<void>::value(); }

const Provider<std::shared_ptr<CaptureRepository>> captureRepositoryProvider =
    backendRepositoryProvider<CaptureRepository, LocalCaptureRepository, SupabaseCaptureRepository>(
        "captureRepositoryProvider");

// Status 410 with {"error": "gone"} throws "gone" with expired true; status 500 with [] throws
// "HTTP 500" with expired false.
void checkCaptureAnswer(int status, const QByteArray& body) {
  if (status == 200) return;
  QString error = QStringLiteral("HTTP %1").arg(status);
  const Json reply = JsonText(body).toJson();
  if (reply.is_object()) {
    const auto found = reply.find("error");
    if (found != reply.end() && found->is_string()) error = QString::fromStdString(found->get<std::string>());
  }
  throw CaptureUploadException(error, status == 404 || status == 410);
}

Future<void> uploadCapture(QByteArray bytes, QString token, QString baseUrl, QString publishableKey) {
  // The page's one network client lives as long as the program.
  static QNetworkAccessManager* network = new QNetworkAccessManager;
  while (baseUrl.endsWith(QLatin1Char('/'))) baseUrl.chop(1);
  QNetworkRequest request(QUrl(baseUrl + QStringLiteral("/functions/v1/capture-upload")));
  request.setHeader(QNetworkRequest::ContentTypeHeader, QStringLiteral("application/json"));
  request.setRawHeader("apikey", publishableKey.toUtf8());
  // Base64 lets the photo travel inside JSON, at four characters for every three bytes.
  const Json body{{"token", token.toStdString()},
                  {"image_base64", bytes.toBase64().toStdString()},
                  {"media_type", "image/jpeg"}};
  QNetworkReply* reply = network->post(request, QByteArray::fromStdString(body.dump()));
  // Deletes the reply on each way out, the throws below included. deleteLater waits for the event
  // loop, as the reply may still be emitting a signal when the coroutine resumes.
  std::unique_ptr<QNetworkReply, void (*)(QNetworkReply*)> owned(reply, [](QNetworkReply* r) { r->deleteLater(); });
  Future<void> done = finished(reply);
  co_await done;
  const int status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
  // Without an HTTP answer the attribute is missing and toInt gives 0, which tells a failed
  // connection from a refusal by the server.
  if (status == 0) throw TransportError(reply->errorString().toStdString());
  checkCaptureAnswer(status, reply->readAll());
}

Future<void> uploadCapture(QByteArray bytes, QString token) {
  return uploadCapture(std::move(bytes), std::move(token), AppConfig::hostedUrl(), AppConfig::hostedPublishableKey());
}

}  // namespace vt
