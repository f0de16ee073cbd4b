#pragma once

#include <QString>
#include <memory>
#include <optional>

#include "core/async/future.h"
#include "core/async/stream.h"
#include "core/data/hosted_data.h"
#include "core/data/json.h"
#include "core/data/supabase_watch.h"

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
