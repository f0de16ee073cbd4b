/*
 * Asks for a path, then writes a file there. The byte array, workbook and table versions wrap
 * their content in a callback and end in the streaming downloadFile, while downloadAnyFile repeats
 * the same steps because its name comes without a kind. The path is awaited before a file is
 * opened. Cancelling answers false, and failures are thrown.
 */
#include "ui/file_download.h"

#include <QSaveFile>
#include <stdexcept>

#include "platform/utils/file_name.h"
#include "platform/l10n/inline_text.h"
#include "ui/file_choosers.h"

namespace vt {

// The callback is taken by value so that it stays alive while the dialog is open; context and
// container are not used after that wait.
Future<bool> downloadFile(QWidget* context, ProviderContainer& container, std::function<void(QIODevice&)> write,
                          DownloadKind kind, QString fileName) {
  const QString proposed = safeFileName(fileName) + QLatin1Char('.') + extensionOf(kind);
  Future<std::optional<QString>> chosen = container.read(saveFileChooserProvider)(context, proposed, kind);
  const std::optional<QString> path = co_await chosen;
  if (!path) co_return false;
  QSaveFile file(*path);
  if (!file.open(QIODevice::WriteOnly)) throw std::runtime_error(file.errorString().toStdString());
  write(file);
  // Until here the bytes sit in a temporary file. If write throws, commit is skipped, the
  // QSaveFile discards them on destruction and an existing file at the path keeps its content.
  if (!file.commit()) throw std::runtime_error(file.errorString().toStdString());
  co_return true;
}

Future<bool> downloadFile(QWidget* context, ProviderContainer& container, QByteArray bytes, DownloadKind kind,
                          QString fileName) {
  return downloadFile(
      context, container,
      [bytes = std::move(bytes)](QIODevice& device) {
        // A short count, or -1 on error, becomes an exception, which keeps downloadFile from
        // committing a truncated file.
        if (device.write(bytes) != bytes.size()) throw std::runtime_error(device.errorString().toStdString());
      },
      kind, std::move(fileName));
}

Future<bool> downloadAnyFile(QWidget* context, ProviderContainer& container, QByteArray bytes, QString fileName) {
  Future<std::optional<QString>> chosen = container.read(saveAnyFileChooserProvider)(context, fileName);
  const std::optional<QString> path = co_await chosen;
  if (!path) co_return false;
  QSaveFile file(*path);
  if (!file.open(QIODevice::WriteOnly)) throw std::runtime_error(file.errorString().toStdString());
  if (file.write(bytes) != bytes.size()) throw std::runtime_error(file.errorString().toStdString());
  if (!file.commit()) throw std::runtime_error(file.errorString().toStdString());
  co_return true;
}

Future<bool> downloadXlsx(QWidget* context, ProviderContainer& container, std::function<void(XlsxSheetSink&)> write,
                          QString fileName) {
  return downloadFile(
      context, container,
      [write = std::move(write)](QIODevice& device) {
        XlsxWriter writer(device);
        write(writer);
        // Has to run inside the callback, since downloadFile commits as soon as that returns.
        writer.finish();
      },
      DownloadKind::xlsx, std::move(fileName));
}

Future<bool> downloadTable(QWidget* context, ProviderContainer& container, const ReportTable& table,
                           QString fileName, DownloadKind kind, std::function<Future<QByteArray>()> pdf) {
  return downloadTable(context, container, table, table.walkRows(), std::move(fileName), kind, std::move(pdf));
}

Future<bool> downloadTable(QWidget* context, ProviderContainer& container, ReportTable head, ReportRowWalk walk,
                           QString fileName, DownloadKind kind, std::function<Future<QByteArray>()> pdf) {
  switch (kind) {
    case DownloadKind::xlsx:
    case DownloadKind::csv: {
      // One callback serves both formats, so it captures kind to pick the writer once the device
      // is open.
      Future<bool> saved = downloadFile(
          context, container,
          [head = std::move(head), walk = std::move(walk), kind](QIODevice& device) {
            if (kind == DownloadKind::xlsx) {
              head.writeXlsx(device, walk);
            } else {
              head.writeCsv(device, walk);
            }
          },
          kind, std::move(fileName));
      co_return co_await saved;
    }
    case DownloadKind::pdf: {
      if (!pdf) throw std::logic_error("downloadTable: a PDF download needs its builder");
      // The PDF is built before the dialog opens, so a failed build never asks the user for a
      // path.
      Future<QByteArray> built = pdf();
      QByteArray bytes = co_await built;
      Future<bool> saved = downloadFile(context, container, std::move(bytes), kind, std::move(fileName));
      co_return co_await saved;
    }
  }
}

QString downloadedText(const AppL10n& l10n, const QString& fileName) {
  // The name is appended directly, so each translation carries its own trailing space.
  return tr3(l10n, QStringLiteral("Downloaded "), QStringLiteral("U shkarkua "), QStringLiteral("Preuzeto ")) + fileName;
}

QString notSavedText(const AppL10n& l10n, const QString& failure) {
  return tr3(l10n, QStringLiteral("The file could not be saved. "), QStringLiteral("Skedari nuk u ruajt dot. "),
             QString::fromUtf8("Datoteka nije sačuvana. ")) +
         failure;
}

}  // namespace vt
