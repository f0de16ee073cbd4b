#pragma once

#include <QString>
#include <memory>

#include "platform/async/future.h"
#include "platform/async/stream.h"
#include "platform/data/hosted_data.h"
#include "platform/data/json.h"
#include "platform/state/provider.h"

namespace vt {

// A firm's own settings row: the "firms" row on the hosted backend, a row in
// memory on the local one. Settings repositories read and write their
// columns through it and make values of the raw JSON, so both backends share
// one reading of a value.
class FirmRow {
 public:
  virtual ~FirmRow() = default;
  // The column's value, null when the row or the column is missing; read
  // again after every write of that column through this row (and, hosted,
  // after realtime changes of the row).
  virtual Stream<Json> watch(const QString& firmId, const QString& column) = 0;
  // Sets the columns of `values` (an object) on the firm's row.
  virtual Future<void> update(const QString& firmId, Json values) = 0;
};

// The local backend's rows: every firm starts from `initial` (an object of
// column values).
std::shared_ptr<FirmRow> localFirmRow(Json initial);
// The hosted "firms" rows; the program never inserts one.
std::shared_ptr<FirmRow> hostedFirmRow(std::shared_ptr<HostedData> client);

// The chosen backend's firm rows; the local firm is an accounting office
// named "Zyra demo" without an office company.
extern const Provider<std::shared_ptr<FirmRow>> firmRowProvider;

}  // namespace vt
