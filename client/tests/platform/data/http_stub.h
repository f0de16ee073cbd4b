#pragma once

#include <QHostAddress>
#include <QMap>
#include <QPointer>
#include <QTcpServer>
#include <QTcpSocket>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

#include "platform/data/json.h"

namespace vt::test {

// A scripted HTTP/1.1 answerer on 127.0.0.1 for the client's side of the
// protocol: records each request and answers with what `handler` says, one
// request per connection.
class HttpStub {
 public:
  struct Request {
    QByteArray method;
    QByteArray target;  // path and query, as sent
    QMap<QByteArray, QByteArray> headers;  // names in lower case
    QByteArray body;
    Json json() const { return body.isEmpty() ? Json() : Json::parse(body.toStdString()); }
  };
  struct Response {
    int status = 200;
    QByteArray body;
    // When set, sent as it stands (status line, headers and body) instead.
    QByteArray raw{};
  };

  std::function<Response(const Request&)> handler = [](const Request&) { return Response{404, {}}; };
  std::vector<Request> requests;
  // While set, requests are recorded but not answered until answerHeld().
  bool holdAnswers = false;
  // Held requests whose client closed the connection before an answer.
  int heldClosedByClient = 0;

  void answerHeld() {
    for (const auto& [socket, request] : std::exchange(held_, {}))
      if (socket) answer(socket, handler(request));
  }

  HttpStub() {
    server_.listen(QHostAddress::LocalHost, 0);
    QObject::connect(&server_, &QTcpServer::newConnection, [this] {
      while (QTcpSocket* socket = server_.nextPendingConnection()) accept(socket);
    });
  }

  QString url() const { return QStringLiteral("http://127.0.0.1:%1").arg(server_.serverPort()); }

 private:
  void accept(QTcpSocket* socket) {
    auto buffer = std::make_shared<QByteArray>();
    QObject::connect(socket, &QTcpSocket::readyRead, socket, [this, socket, buffer] {
      buffer->append(socket->readAll());
      const qsizetype end = buffer->indexOf("\r\n\r\n");
      if (end < 0) return;
      Request request;
      const QList<QByteArray> lines = buffer->left(end).split('\n');
      const QList<QByteArray> first = lines.value(0).trimmed().split(' ');
      request.method = first.value(0);
      request.target = first.value(1);
      for (qsizetype i = 1; i < lines.size(); ++i) {
        const qsizetype colon = lines[i].indexOf(':');
        if (colon > 0) request.headers[lines[i].left(colon).trimmed().toLower()] = lines[i].mid(colon + 1).trimmed();
      }
      const qsizetype length = request.headers.value("content-length", "0").toLongLong();
      if (buffer->size() < end + 4 + length) return;
      request.body = buffer->mid(end + 4, length);
      buffer->clear();
      requests.push_back(request);
      if (holdAnswers) {
        held_.emplace_back(socket, request);
        QObject::connect(socket, &QTcpSocket::disconnected, socket, [this, socket] {
          for (const auto& entry : held_)
            if (entry.first == socket) ++heldClosedByClient;
        });
        return;
      }
      answer(socket, handler(request));
    });
    QObject::connect(socket, &QTcpSocket::disconnected, socket, &QObject::deleteLater);
  }

  static void answer(QTcpSocket* socket, const Response& response) {
    if (!response.raw.isEmpty()) {
      socket->write(response.raw);
      socket->disconnectFromHost();
      return;
    }
    socket->write("HTTP/1.1 " + QByteArray::number(response.status) +
                  " Stub\r\nContent-Type: application/json\r\nConnection: close\r\nContent-Length: " +
                  QByteArray::number(response.body.size()) + "\r\n\r\n" + response.body);
    socket->disconnectFromHost();
  }

  QTcpServer server_;
  std::vector<std::pair<QPointer<QTcpSocket>, Request>> held_;
};

}  // namespace vt::test
