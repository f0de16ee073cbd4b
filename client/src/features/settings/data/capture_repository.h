#pragma once

#include <QByteArray>
#include <QString>
#include <QUrl>
#include <memory>
#include <optional>
#include <stdexcept>

#include "platform/async/future.h"
#include "platform/async/stream.h"
#include "platform/state/provider.h"

namespace vt {

class HostedClient;

// A phone capture: the desktop opens one under a random token, a phone sends
// its photo to the token, the desktop watches for it and closes the capture.
class CaptureRepository {
 public:
  virtual ~CaptureRepository() = default;

  // Opens a capture for `kind` ("stamp", "signature" or "both"); the token.
  virtual Future<QString> start(QString kind) = 0;
  // The link a phone opens, or none where this backend offers no phone.
  virtual std::optional<QUrl> link(const QString& token, const QString& kind) const = 0;
  // The photo's bytes, each time a read finds one in the capture.
  virtual Stream<QByteArray> watch(QString token) = 0;
  // Closes the capture.
  virtual Future<void> finish(QString token) = 0;

  // 14 characters from an alphabet without look-alikes, from the system's
  // secure random source.
  static QString newToken();
  static constexpr int kTokenLength = 14;
  static constexpr const char* kAlphabet = "ABCDEFGHJKLMNPQRSTUVWXYZabcdefghijkmnopqrstuvwxyz23456789";
};

// The hosted "captures" table, read by a live query of the token's row.
class SupabaseCaptureRepository : public CaptureRepository {
 public:
  explicit SupabaseCaptureRepository(std::shared_ptr<HostedClient> client);

  Future<QString> start(QString kind) override;
  std::optional<QUrl> link(const QString& token, const QString& kind) const override;
  Stream<QByteArray> watch(QString token) override;
  Future<void> finish(QString token) override;

 private:
  std::shared_ptr<HostedClient> client_;
};

// The local backend has no server to reach from a phone.
class LocalCaptureRepository : public CaptureRepository {
 public:
  LocalCaptureRepository() = default;
  explicit LocalCaptureRepository(const std::shared_ptr<HostedClient>&) {}

  Future<QString> start(QString kind) override;
  std::optional<QUrl> link(const QString& token, const QString& kind) const override;
  Stream<QByteArray> watch(QString token) override;
  Future<void> finish(QString token) override;
};

extern const Provider<std::shared_ptr<CaptureRepository>> captureRepositoryProvider;

// Where phones open captures: VANTOREL_CAPTURE_ORIGIN, else the hosted
// server's address.
QString captureOrigin();
// origin + "/#/capture/" + token + "?kind=" + kind.
QUrl captureLink(const QString& origin, const QString& token, const QString& kind);

// A refused photo: the server's words (or "HTTP <status>") and whether the
// token is unknown or no longer valid.
class CaptureUploadException : public std::runtime_error {
 public:
  CaptureUploadException(QString error, bool expired)
      : std::runtime_error(error.toStdString()), error(std::move(error)), expired(expired) {}
  QString error;
  bool expired;
};

// Nothing for status 200; CaptureUploadException for any other answer.
void checkCaptureAnswer(int status, const QByteArray& body);

// Sends a photo to the capture of `token` through the program's hosted
// server, without signing in. A server that cannot be reached fails with its
// transport error.
Future<void> uploadCapture(QByteArray bytes, QString token);
// The same against a given server.
Future<void> uploadCapture(QByteArray bytes, QString token, QString baseUrl, QString publishableKey);

}  // namespace vt
