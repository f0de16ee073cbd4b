#include "app/link_channel.h"

#include <QFileInfo>
#include <QLocalServer>
#include <QLocalSocket>
#include <QStandardPaths>
#include <QTimer>

#include "app/external_link.h"

#ifdef Q_OS_UNIX
#include <unistd.h>
#endif

namespace vt {
namespace {

// Room for the longest link and its line end; a sender that has not finished
// by then is dropped.
constexpr qsizetype kMaxMessage = kMaxLinkLength * 3 + 1;  // UTF-8 of kMaxLinkLength characters
constexpr int kReadWaitMs = 5000;
constexpr int kMaxPendingSenders = 8;

QString userTag() {
#ifdef Q_OS_UNIX
  return QString::number(::getuid());
#else
  return qEnvironmentVariable("USERNAME", QStringLiteral("user"));
#endif
}

// A socket file that another user made (a name taken over in a shared
// folder) is never written to.
bool ownedByThisUser(const QString& serverName) {
#ifdef Q_OS_UNIX
  const QFileInfo file(serverName);
  return !file.isAbsolute() || !file.exists() || file.ownerId() == ::getuid();
#else
  Q_UNUSED(serverName);
  return true;
#endif
}

}  // namespace

LinkChannel::LinkChannel(QString serverName, QObject* parent) : QObject(parent), serverName_(std::move(serverName)) {}

LinkChannel::~LinkChannel() = default;

QString LinkChannel::defaultServerName() {
  // Qt makes sure the runtime folder is the user's own, mode 0700.
  const QString folder = QStandardPaths::writableLocation(QStandardPaths::RuntimeLocation);
  const QString name = QStringLiteral("vantorel-links-") + userTag();
  return folder.isEmpty() ? name : folder + QLatin1Char('/') + name;
}

bool LinkChannel::handOver(const QString& serverName, const QString& link, int waitMs) {
  if (!ownedByThisUser(serverName)) return false;
  QLocalSocket socket;
  socket.connectToServer(serverName);
  if (!socket.waitForConnected(waitMs)) return false;
  socket.write(link.toUtf8() + '\n');
  if (!socket.waitForBytesWritten(waitMs)) return false;
  // The running program answers once it has the link.
  return socket.waitForReadyRead(waitMs) && socket.read(1) == "1";
}

bool LinkChannel::listen(std::function<void(const QString&)> handler) {
  handler_ = std::move(handler);
  server_ = new QLocalServer(this);
  server_->setSocketOptions(QLocalServer::UserAccessOption);
  server_->setMaxPendingConnections(kMaxPendingSenders);
  // Listening with access options replaces a socket file in place, so a
  // program that listens already is asked first.
  QLocalSocket probe;
  probe.connectToServer(serverName_);
  if (probe.waitForConnected(1000)) return false;
  if (!ownedByThisUser(serverName_)) return false;
  QLocalServer::removeServer(serverName_);
  if (!server_->listen(serverName_)) return false;
  connect(server_, &QLocalServer::newConnection, this, [this] {
    while (QLocalSocket* socket = server_->nextPendingConnection()) take(socket);
  });
  return true;
}

void LinkChannel::take(QLocalSocket* socket) {
  socket->setParent(this);
  socket->setReadBufferSize(kMaxMessage);
  connect(socket, &QLocalSocket::disconnected, socket, &QObject::deleteLater);
  connect(socket, &QLocalSocket::readyRead, this, [this, socket] { readFrom(socket); });
  // A sender that never finishes its line is let go.
  QTimer::singleShot(kReadWaitMs, socket, [socket] { socket->abort(); });
  readFrom(socket);
}

void LinkChannel::readFrom(QLocalSocket* socket) {
  if (!socket->canReadLine()) {
    if (socket->bytesAvailable() >= kMaxMessage) socket->abort();
    return;
  }
  const QByteArray line = socket->readLine(kMaxMessage).trimmed();
  const QString link = QString::fromUtf8(line);
  const bool taken = link.toUtf8() == line && isExternalLink(link);
  socket->write(taken ? "1" : "0");
  socket->flush();
  socket->disconnectFromServer();
  if (taken && handler_) handler_(link);
}

}  // namespace vt
