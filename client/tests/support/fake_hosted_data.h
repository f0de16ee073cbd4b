#pragma once

#include <QStringList>
#include <functional>
#include <memory>
#include <vector>

#include "platform/async/async_errors.h"
#include "platform/async/stream.h"
#include "platform/data/hosted_data.h"

namespace vt::test {

// Stands in for the hosted client: records every request and channel, and
// answers with whatever the test sets.
class FakeHostedData : public HostedData {
 public:
  std::vector<RestQuery> selects;
  std::function<Future<Json>(const RestQuery&)> onSelect = [](const RestQuery&) {
    return Future<Json>::value(Json::array());
  };
  std::vector<Json> upserts;
  std::vector<Json> inserts;
  std::function<Future<void>(const QString&, const Json&)> onUpsert = [](const QString&, const Json&) {
    return Future<void>::value();
  };
  struct Update {
    RestQuery filters;
    Json values;
  };
  std::vector<Update> updates;
  std::function<Future<void>(const RestQuery&, const Json&)> onUpdate = [](const RestQuery&, const Json&) {
    return Future<void>::value();
  };
  std::vector<RestQuery> removes;
  struct Call {
    QString name;
    Json args;
  };
  std::vector<Call> rpcs;
  std::function<Future<Json>(const QString&, const Json&)> onRpc = [](const QString&, const Json&) {
    return Future<Json>::value(nullptr);
  };
  std::vector<Call> functions;
  std::function<Future<Json>(const QString&, const Json&)> onFunction = [](const QString&, const Json&) {
    return Future<Json>::value(Json::object());
  };
  struct Upload {
    QString bucket;
    QString path;
    QByteArray bytes;
    StorageUpload how;
  };
  std::vector<Upload> uploads;
  std::function<Future<void>(const Upload&)> onUpload = [](const Upload&) { return Future<void>::value(); };
  std::vector<QStringList> removedObjects;
  std::vector<Call> signedLinks;  // name: the path; args: {"bucket", "seconds"}
  std::vector<std::shared_ptr<RealtimeChannel>> channels;
  // A subscribed channel is joined at once, as a server that answers at once
  // would; tests of joins turn this off and join by hand.
  bool joinOnSubscribe = true;
  std::vector<std::shared_ptr<RealtimeChannel>> removedChannels;

  Future<JsonText> select(const RestQuery& query) override {
    selects.push_back(query);
    return asText(onSelect(query));
  }
  Future<void> upsert(const QString& table, const Json& row) override {
    upserts.push_back(row);
    return onUpsert(table, row);
  }
  Future<void> insert(const QString&, const Json& row) override {
    inserts.push_back(row);
    return Future<void>::value();
  }
  Future<void> update(const RestQuery& filters, const Json& values) override {
    updates.push_back({filters, values});
    return onUpdate(filters, values);
  }
  Future<void> remove(const RestQuery& filters) override {
    removes.push_back(filters);
    return Future<void>::value();
  }
  Future<Json> rpc(const QString& name, const Json& args) override {
    rpcs.push_back({name, args});
    return onRpc(name, args);
  }

  Future<Json> invokeFunction(const QString& name, const Json& body) override {
    functions.push_back({name, body});
    return onFunction(name, body);
  }
  Future<void> uploadObject(const QString& bucket, const QString& path, const QByteArray& bytes,
                            const StorageUpload& how) override {
    uploads.push_back({bucket, path, bytes, how});
    return onUpload(uploads.back());
  }
  Future<void> removeObjects(const QString&, const QStringList& paths) override {
    removedObjects.push_back(paths);
    return Future<void>::value();
  }
  Future<QString> signedUrl(const QString& bucket, const QString& path, int seconds) override {
    signedLinks.push_back({path, Json{{"bucket", bucket.toStdString()}, {"seconds", seconds}}});
    return Future<QString>::value(QStringLiteral("https://files.test/") + bucket + QLatin1Char('/') + path);
  }

  std::shared_ptr<RealtimeChannel> channel(const QString& name) override {
    channels.push_back(std::make_shared<RealtimeChannel>(name, [this](RealtimeChannel& subscribed) {
      if (joinOnSubscribe) subscribed.joined();
    }));
    return channels.back();
  }
  Future<void> removeChannel(std::shared_ptr<RealtimeChannel> channel) override {
    // The channel is kept as it was, so that a test can still reach its
    // listeners and see that they no longer matter.
    removedChannels.push_back(std::move(channel));
    return Future<void>::value();
  }

  // The rows as the server would send them.
  static Future<JsonText> asText(Future<Json> rows) {
    const Json value = co_await rows;
    co_return JsonText(value.dump());
  }

  // A change of `table` reaches every subscribed channel's listeners of it.
  void change(const QString& table) {
    for (const auto& channel : channels) {
      for (const auto& listener : channel->listeners()) {
        if (listener.table == table) channel->deliver(listener.id, {PostgresChangeEvent::update, "public", table});
      }
    }
  }
};

// Collects what a stream delivers.
template <class T>
struct StreamRecorder {
  std::vector<T> values;
  std::vector<QString> errors;
  bool done = false;

  Subscription listenTo(const Stream<T>& stream) {
    return stream.listen([this](const T& value) { values.push_back(value); },
                         [this](std::exception_ptr error) { errors.push_back(errorMessage(error)); },
                         [this] { done = true; });
  }
};

}  // namespace vt::test
