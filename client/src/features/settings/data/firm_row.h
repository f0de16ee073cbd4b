#pragma once

#include <QString>
#include <memory>
#include <optional>

#include "platform/async/future.h"
#include "platform/async/stream.h"
#include "platform/data/hosted_data.h"
#include "platform/data/json.h"
#include "platform/data/supabase_watch.h"

namespace vt {

// A live read of one column of a firm's "firms" row: the column's value, null
// when the row or the column is missing, read again after realtime changes of
// that row and after every `refresh` event (when given).
Stream<Json> watchFirmColumn(std::shared_ptr<HostedData> client, const QString& firmId, const QString& column,
                             std::optional<Stream<RefreshEvent>> refresh);

// Sets `values` on the firm's row, then adds a refresh event unless the
// controller is closed. The program never inserts firm rows.
Future<void> updateFirm(std::shared_ptr<HostedData> client, QString firmId, Json values,
                        StreamController<RefreshEvent> refresh);

}  // namespace vt
