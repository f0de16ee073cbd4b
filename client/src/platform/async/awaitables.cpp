/*
 * Adapts a Qt timer and a network reply to futures, each completed from a callback that holds a
 * copy of the completer.
 */
#include "platform/async/awaitables.h"

#include <QCoreApplication>
#include <QNetworkReply>
#include <QTimer>

namespace vt {

Future<void> delay(std::chrono::milliseconds duration) {
  Completer<void> completer;
  QTimer::singleShot(duration, QCoreApplication::instance(), [completer] { completer.complete(); });
  return completer.future();
}

Future<void> finished(QNetworkReply* reply) {
  if (reply->isFinished()) return Future<void>::value();
  Completer<void> completer;
  // After the return only this connection holds the completer, so it lives as long as the reply.
  QObject::connect(reply, &QNetworkReply::finished, reply, [completer] { completer.complete(); });
  return completer.future();
}

}  // namespace vt
