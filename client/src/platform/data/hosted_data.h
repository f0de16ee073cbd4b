#pragma once

#include <exception>
#include <functional>
#include <stdexcept>

#include <QByteArray>
#include <QString>
#include <QStringList>

#include "platform/async/future.h"
#include "platform/data/json.h"
#include "platform/data/json_text.h"
#include "platform/data/realtime_channel.h"
#include "platform/data/rest_query.h"

namespace vt {

// How an object is stored: its content type, whether it replaces an object at
// the same path, and how many seconds a cache may keep it.
struct StorageUpload {
  QString contentType = QStringLiteral("application/octet-stream");
  bool replace = false;
  int cacheSeconds = 3600;
  // Told the bytes sent and the bytes to send while the upload runs.
  std::function<void(qint64 sent, qint64 total)> progress{};
};

// What hosted repositories use of the hosted client: table requests, remote
// procedures, server functions, storage and realtime channels. HostedClient
// is the implementation; tests stand in for it. Failures arrive as RestError
// (the server's answer), FunctionError or TransportError.
class HostedData : public RealtimeChannels {
 public:
  // The rows the query selects: a JSON array, parsed and read row by row.
  virtual Future<JsonText> select(const RestQuery& query) = 0;
  // The same rows, handed to `batch` on the application's thread while the
  // answer arrives: each batch the text of a JSON array of the next rows
  // (the one batch may be any text when the answer is no array). Completes
  // once the answer has come whole; an answer cut short fails with a
  // TransportError, and the batches handed over till then are no list. By
  // default one batch, once select() has the answer.
  virtual Future<void> selectBatches(const RestQuery& query, std::function<void(QByteArray)> batch);
  // Inserts the row, or replaces the columns it gives of the row with the
  // same "id". An array of rows is accepted too.
  virtual Future<void> upsert(const QString& table, const Json& row) = 0;
  // Inserts the row; fails when a row with its "id" exists.
  virtual Future<void> insert(const QString& table, const Json& row) = 0;
  // Sets `values` on the rows the query's filters match.
  virtual Future<void> update(const RestQuery& filters, const Json& values) = 0;
  // Deletes the rows the query's filters match.
  virtual Future<void> remove(const RestQuery& filters) = 0;
  // A remote procedure with named arguments; its JSON result (null for none).
  virtual Future<Json> rpc(const QString& name, const Json& args = Json::object()) = 0;
  // A server function; a null `body` sends none. Its JSON answer (null for
  // none); FunctionError when the status is 400 or more or the answer is an
  // object with a non-null "error".
  virtual Future<Json> invokeFunction(const QString& name, const Json& body = nullptr) = 0;

  // Storage: `path` is the object's path inside the bucket ("a/b/c.pdf").
  virtual Future<void> uploadObject(const QString& bucket, const QString& path, const QByteArray& bytes,
                                    const StorageUpload& how = {}) = 0;
  virtual Future<void> removeObjects(const QString& bucket, const QStringList& paths) = 0;
  // A link that reads the object without signing in, for `seconds`.
  virtual Future<QString> signedUrl(const QString& bucket, const QString& path, int seconds) = 0;
  // The object's bytes, as the signed-in user may read them.
  virtual Future<QByteArray> downloadObject(const QString& bucket, const QString& path);
};

inline Future<QByteArray> HostedData::downloadObject(const QString&, const QString&) {
  return Future<QByteArray>::error(std::make_exception_ptr(std::logic_error("this client downloads no objects")));
}

inline Future<void> HostedData::selectBatches(const RestQuery& query, std::function<void(QByteArray)> batch) {
  Future<JsonText> read = select(query);
  const JsonText rows = co_await read;
  batch(QByteArray::fromStdString(rows.toJson().dump()));
}

}  // namespace vt
