#pragma once

#include <QPointer>
#include <memory>
#include <optional>

#include "platform/async/future.h"
#include "platform/state/provider_container.h"
#include "platform/tables/imported_table.h"

class QProgressDialog;
class QWidget;

namespace vt {
class AppL10n;
}

namespace vt {

// Lets the user choose one XLSX, CSV or TXT file and reads its table (a
// workbook's first sheet) on a worker thread, the window answering
// meanwhile; a reading that lasts shows its progress with a Stop button.
// Nothing when he cancels, stops or the file is empty; a file that cannot be
// read shows "The file could not be read." with the reason
// (tableErrorText) in a snack bar and gives nothing.
Future<std::optional<ImportedTable>> pickTable(QWidget* context, ProviderContainer& container);

// Why a table could not be read, in the user's language: the reader's
// limits with their bound (and the part too large), an unclosed quote, a
// file that is no workbook (with the reader's reason); else the error's
// own text.
QString tableErrorText(const std::exception_ptr& failure, const AppL10n& l10n);

// While it lives, shows a table reading's progress over `context`'s window
// once the reading lasts; its Stop button asks the reader to stop.
class ReadingProgress {
 public:
  ReadingProgress(QWidget* context, std::shared_ptr<XlsxReadProgress> progress, const AppL10n& l10n);
  ~ReadingProgress();
  ReadingProgress(const ReadingProgress&) = delete;
  ReadingProgress& operator=(const ReadingProgress&) = delete;

 private:
  QPointer<QProgressDialog> dialog_;
};

}  // namespace vt
