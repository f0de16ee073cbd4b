#pragma once

#include <QHash>
#include <QString>
#include <memory>
#include <optional>
#include <type_traits>

#include "core/async/stream.h"
#include "core/async/subscription.h"

namespace vt {

// One value per firm, kept in memory by the local backend, with a feed of
// every value set. UI thread only.
template <class V>
class FirmValues {
 public:
  FirmValues() : core_(std::make_shared<Core>()) {}
  FirmValues(const FirmValues&) = delete;
  FirmValues& operator=(const FirmValues&) = delete;

  void set(const QString& firmId, const V& value) {
    core_->values.insert(firmId, value);
    core_->changes.add({firmId, value});
  }

  // First what `read` makes of the firm's value as it is when listening
  // starts (none when never set), then of every value later set for the firm.
  template <class Read>
  auto watch(const QString& firmId, Read read) const {
    using R = std::invoke_result_t<Read, const std::optional<V>&>;
    std::weak_ptr<Core> weak = core_;
    return Stream<R>(
        [weak, firmId, read](StreamHandlers<R> handlers) {
          StreamController<R> own;
          auto upstream = std::make_shared<Subscription>();
          if (auto core = weak.lock()) {
            const auto found = core->values.constFind(firmId);
            own.add(read(found == core->values.constEnd() ? std::nullopt : std::optional<V>(*found)));
            *upstream = core->changes.stream().listen([own, firmId, read](const Change& change) {
              if (change.firmId == firmId) own.add(read(std::optional<V>(change.value)));
            });
          } else {
            own.close();
          }
          auto downstream = std::make_shared<Subscription>(
              own.stream().listen(std::move(handlers.onData), std::move(handlers.onError), std::move(handlers.onDone)));
          return Subscription([upstream, downstream] {
            downstream->cancel();
            upstream->cancel();
          });
        },
        false);
  }

 private:
  struct Change {
    QString firmId;
    V value;
  };
  struct Core {
    QHash<QString, V> values;
    StreamController<Change> changes{{.broadcast = true}};
  };

  std::shared_ptr<Core> core_;
};

}  // namespace vt
