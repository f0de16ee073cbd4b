#pragma once

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>
#include <exception>
#include <functional>
#include <memory>
#include <optional>
#include <stdexcept>

#include "features/tools/domain/import_kind.h"
#include "platform/async/future.h"
#include "platform/l10n/app_l10n.h"
#include "platform/state/provider_container.h"
#include "platform/tables/imported_table.h"

namespace vt {

// One file waiting on the import page: what it holds, the user's choices and
// the outcome of its last import.
struct StagedFile {
  QString name;
  QByteArray bytes;
  ImportKind kind = ImportKind::unknown;
  // Read for a table file that could be read.
  std::optional<ImportedTable> table;
  // Why a table file could not be read, as the reader failed (a limit
  // passed, a quote never closed, ...); none for a file read or no table.
  std::exception_ptr unreadable;
  std::optional<QString> result;
  // Every row the last import left out, with its reason, as the user reads
  // it.
  QStringList leftOut;
  bool done = false;
  // The book's With VAT answer; none: the client's VAT registration.
  std::optional<bool> withVat;
};
using StagedFiles = QList<std::shared_ptr<StagedFile>>;

// Stages a picked file: read as a table when its name says so, by the
// reader the pages use, and its kind guessed. A table that cannot be read
// leaves the file without one and keeps the reader's failure; throws
// XlsxReadStopped once `progress` asks to stop. Reads on the calling thread:
// the page calls it on a worker.
std::shared_ptr<StagedFile> stageFile(const QString& name, const QByteArray& bytes,
                                      XlsxReadProgress* progress = nullptr);

// The import of a file failed: `text` is what the file shows.
class ImportFailure : public std::runtime_error {
 public:
  explicit ImportFailure(const QString& text) : std::runtime_error(text.toStdString()), text_(text) {}
  const QString& text() const { return text_; }

 private:
  QString text_;
};

// What an import of one file did: its success text and every row it left
// out, each as leftOutTexts gives it.
struct ImportDone {
  QString text;
  QStringList leftOut;
};

// Imports one file into the client by the importer of its kind, the rows
// read on a worker thread; fails with ImportFailure, the reader's own reason
// for a table that could not be read. Items and partners already on file
// are skipped; invoices read from a document become the pending draft.
Future<ImportDone> importStagedFile(ProviderContainer& container, std::shared_ptr<StagedFile> file, QString client,
                                    std::shared_ptr<const AppL10n> l10n);

// Imports, in turn, every file of `files` not done when reached, storing
// each outcome on the file and calling `redraw` after each. Works on its own
// copy of the list, so removing a file from the page meanwhile is safe.
Future<void> runImports(ProviderContainer& container, StagedFiles files, QString client,
                        std::shared_ptr<const AppL10n> l10n, std::function<void()> redraw);

}  // namespace vt
