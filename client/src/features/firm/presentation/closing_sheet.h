#pragma once

#include "features/firm/domain/closing_board.h"
#include "platform/async/future.h"
#include "platform/state/provider_container.h"

class QWidget;

namespace vt {

class AppRouter;

// Where the office ticks one client's month-end steps, picks its column on
// the board and leaves a note; "Save" stores one closing record. The boxes
// start from the board's row, so evidence on file starts ticked. A failed
// save shows its text and takes clicks again with the sheet as ticked.
Future<void> showClosingSheet(QWidget* context, ProviderContainer& container, AppRouter& router, CompanyClosing row);

}  // namespace vt
