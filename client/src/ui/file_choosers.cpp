/*
 * Shows the file dialogs behind the chooser providers and delivers the choice as a future. Each
 * chooser sets up a QFileDialog and passes it to showModal with a function that turns the closed
 * dialog into a result, empty when the user cancels. Opening gives PickedFiles whose bytes are
 * read on demand, or, through chooseFileToOpen, bytes already read; saving gives only a path and
 * writes nothing.
 */
#include "ui/file_choosers.h"

#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QStandardPaths>
#include <stdexcept>

#include "platform/async/worker_thread.h"
#include "ui/modal_dialog.h"

namespace vt {
namespace {

// The file at `path`, its size read now and its bytes when asked.
PickedFile pickedAt(const QString& path) {
  const QFileInfo info(path);
  // The reader captures a copy of the path, not an open file, so it can run later and on another
  // thread. It opens the file anew at each call, and by then the content may no longer match the
  // size taken here.
  return PickedFile{.name = info.fileName(), .size = info.size(), .read = [path] {
                      QFile file(path);
                      if (!file.open(QIODevice::ReadOnly)) throw std::runtime_error(file.errorString().toStdString());
                      return file.readAll();
                    }};
}

// nameFilter is a reference that the coroutine does not copy, so it is read before the first
// co_await and must not be used after it.
Future<std::optional<PickedFile>> pickFileToOpen(QWidget* context, const QString& nameFilter) {
  auto* dialog = new QFileDialog(context ? context->window() : nullptr);
  dialog->setAcceptMode(QFileDialog::AcceptOpen);
  dialog->setFileMode(QFileDialog::ExistingFile);
  dialog->setNameFilter(nameFilter);
  Future<std::optional<QString>> chosen = showModal<std::optional<QString>>(
      dialog, [](QDialog& d, int code) -> std::optional<QString> {
        const QStringList files = static_cast<QFileDialog&>(d).selectedFiles();
        // The dialog can name a file even when it was cancelled, so the result code decides, not
        // the list alone.
        if (code != QDialog::Accepted || files.isEmpty()) return std::nullopt;
        return files.first();
      });
  const std::optional<QString> path = co_await chosen;
  if (!path) co_return std::nullopt;
  co_return pickedAt(*path);
}

Future<std::optional<ChosenFile>> chooseFileToOpen(QWidget* context, const QString& nameFilter) {
  Future<std::optional<PickedFile>> picking = pickFileToOpen(context, nameFilter);
  const std::optional<PickedFile> picked = co_await picking;
  if (!picked) co_return std::nullopt;
  // Reading on a worker thread keeps a large file or a slow disk from freezing the interface.
  Future<QByteArray> reading = runOnWorkerThread<QByteArray>(picked->read);
  QByteArray bytes = co_await reading;
  co_return ChosenFile{.name = picked->name, .bytes = std::move(bytes)};
}

// The extension comes without its dot: pdf gives the filter PDF (*.pdf).
QString filterOf(DownloadKind kind) {
  const QString extension = extensionOf(kind);
  return extension.toUpper() + QStringLiteral(" (*.") + extension + QLatin1Char(')');
}

// No coroutine is needed here, since the dialog's result is already the answer and showModal's
// future is returned as it is.
Future<std::optional<QString>> chooseFileToSave(QWidget* context, const QString& fileName, DownloadKind kind) {
  const QString folder = QStandardPaths::writableLocation(QStandardPaths::DownloadLocation);
  auto* dialog = new QFileDialog(context ? context->window() : nullptr);
  dialog->setAcceptMode(QFileDialog::AcceptSave);
  dialog->setFileMode(QFileDialog::AnyFile);
  dialog->setNameFilter(filterOf(kind));
  // Added by the dialog when the typed name has no extension.
  dialog->setDefaultSuffix(extensionOf(kind));
  // The folder is set before the file name is selected, so the suggested name stands in that
  // folder. When the system reports no download folder, the dialog keeps its own starting place.
  if (!folder.isEmpty()) dialog->setDirectory(folder);
  dialog->selectFile(fileName);
  return showModal<std::optional<QString>>(dialog, [](QDialog& d, int code) -> std::optional<QString> {
    const QStringList files = static_cast<QFileDialog&>(d).selectedFiles();
    if (code != QDialog::Accepted || files.isEmpty()) return std::nullopt;
    return files.first();
  });
}

// Lets the user pick several files and returns them in the dialog's order; cancelling gives an
// empty list rather than a null result.
Future<QList<PickedFile>> chooseFilesToOpen(QWidget* context, const QString& nameFilter) {
  auto* dialog = new QFileDialog(context ? context->window() : nullptr);
  dialog->setAcceptMode(QFileDialog::AcceptOpen);
  dialog->setFileMode(QFileDialog::ExistingFiles);
  // With no filter set, the dialog keeps its default and shows all files.
  if (!nameFilter.isEmpty()) dialog->setNameFilter(nameFilter);
  Future<QStringList> chosen = showModal<QStringList>(dialog, [](QDialog& d, int code) -> QStringList {
    if (code != QDialog::Accepted) return {};
    return static_cast<QFileDialog&>(d).selectedFiles();
  });
  const QStringList paths = co_await chosen;
  QList<PickedFile> files;
  for (const QString& path : paths) files.append(pickedAt(path));
  co_return files;
}

// Works like chooseFileToSave but sets neither a filter nor a default suffix, so the name is
// returned with whatever extension the user leaves on it.
Future<std::optional<QString>> chooseAnyFileToSave(QWidget* context, const QString& fileName) {
  const QString folder = QStandardPaths::writableLocation(QStandardPaths::DownloadLocation);
  auto* dialog = new QFileDialog(context ? context->window() : nullptr);
  dialog->setAcceptMode(QFileDialog::AcceptSave);
  dialog->setFileMode(QFileDialog::AnyFile);
  if (!folder.isEmpty()) dialog->setDirectory(folder);
  dialog->selectFile(fileName);
  return showModal<std::optional<QString>>(dialog, [](QDialog& d, int code) -> std::optional<QString> {
    const QStringList files = static_cast<QFileDialog&>(d).selectedFiles();
    if (code != QDialog::Accepted || files.isEmpty()) return std::nullopt;
    return files.first();
  });
}

}  // namespace

// The choosers have internal linkage, so other files can reach them only through these providers.
const Provider<OpenFilesChooser> openFilesChooserProvider(
    [](Ref&) -> OpenFilesChooser { return chooseFilesToOpen; }, {.name = "openFilesChooserProvider", .keepAlive = true});
const Provider<SaveAnyFileChooser> saveAnyFileChooserProvider(
    [](Ref&) -> SaveAnyFileChooser { return chooseAnyFileToSave; },
    {.name = "saveAnyFileChooserProvider", .keepAlive = true});
const Provider<PickFileChooser> pickFileChooserProvider([](Ref&) -> PickFileChooser { return pickFileToOpen; },
                                                        {.name = "pickFileChooserProvider", .keepAlive = true});
const Provider<OpenFileChooser> openFileChooserProvider([](Ref&) -> OpenFileChooser { return chooseFileToOpen; },
                                                        {.name = "openFileChooserProvider", .keepAlive = true});
const Provider<SaveFileChooser> saveFileChooserProvider([](Ref&) -> SaveFileChooser { return chooseFileToSave; },
                                                        {.name = "saveFileChooserProvider", .keepAlive = true});

}  // namespace vt
