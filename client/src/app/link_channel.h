#pragma once

#include <QObject>
#include <QString>
#include <functional>

class QLocalServer;
class QLocalSocket;

namespace vt {

// Links handed from a second start of the program to the one already
// running, so that a link opened from a mail or a browser lands in the open
// window instead of a new one. The running program listens on a local socket
// of this user's own (in the user's runtime folder, named with the user's id,
// reachable by the user only); a second start connects, sends its link as one
// line and waits for the running one's answer. What arrives is untrusted:
// a line longer than kMaxLinkLength is dropped with its connection, and only
// links the program takes (isExternalLink) reach the handler.
class LinkChannel : public QObject {
 public:
  explicit LinkChannel(QString serverName = defaultServerName(), QObject* parent = nullptr);
  ~LinkChannel() override;

  // "<runtime folder>/vantorel-links-<user id>".
  static QString defaultServerName();

  // Hands `link` to the program listening on `serverName`. True when one
  // took it; false when none listens (or the socket is not this user's), and
  // the caller starts as the running program. Blocks for at most `waitMs`.
  static bool handOver(const QString& serverName, const QString& link, int waitMs = 3000);

  // Starts listening and calls `handler` with every link that arrives. False
  // when another program already listens on the name; a socket left behind by
  // one that ended is replaced.
  bool listen(std::function<void(const QString&)> handler);
  const QString& serverName() const { return serverName_; }

 private:
  void take(QLocalSocket* socket);
  void readFrom(QLocalSocket* socket);

  QString serverName_;
  QLocalServer* server_ = nullptr;
  std::function<void(const QString&)> handler_;
};

}  // namespace vt
