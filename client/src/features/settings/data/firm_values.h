#pragma once

#include <QHash>
#include <QString>
#include <optional>
#include <type_traits>

#include "platform/async/latest_value.h"

namespace vt {

// One value per firm, kept in memory by the local backend, with a feed of
// every value set. UI thread only.
template <class V>
class FirmValues {
 public:
  FirmValues() = default;
  FirmValues(const FirmValues&) = delete;
  FirmValues& operator=(const FirmValues&) = delete;

  void set(const QString& firmId, const V& value) { feedOf(firmId).set(value); }

  // First what `read` makes of the firm's value as it is when listening
  // starts (none when never set), then of every value later set for the firm.
  template <class Read>
  auto watch(const QString& firmId, Read read) {
    return feedOf(firmId).stream().map(read);
  }

 private:
  LatestValue<std::optional<V>>& feedOf(const QString& firmId) {
    auto found = feeds_.find(firmId);
    if (found == feeds_.end()) {
      found = feeds_.insert(firmId, {});
      found->set(std::nullopt);
    }
    return *found;
  }

  QHash<QString, LatestValue<std::optional<V>>> feeds_;
};

}  // namespace vt
