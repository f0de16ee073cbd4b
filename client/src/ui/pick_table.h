#pragma once

#include <optional>

#include "platform/async/future.h"
#include "platform/state/provider_container.h"
#include "platform/tables/imported_table.h"

class QWidget;

namespace vt {

// Lets the user choose one XLSX, CSV or TXT file and reads its table (a
// workbook's first sheet). Nothing when he cancels or the file is empty; a
// file that cannot be read shows "The file could not be read." with the
// reason in a snack bar and gives nothing.
Future<std::optional<ImportedTable>> pickTable(QWidget* context, ProviderContainer& container);

}  // namespace vt
