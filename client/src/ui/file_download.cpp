#include "ui/file_download.h"

#include <QSaveFile>
#include <stdexcept>

#include "platform/utils/file_name.h"
#include "ui/file_choosers.h"

namespace vt {

Future<void> downloadFile(QWidget* context, ProviderContainer& container, QByteArray bytes, DownloadKind kind,
                          QString fileName) {
  const QString proposed = safeFileName(fileName) + QLatin1Char('.') + extensionOf(kind);
  Future<std::optional<QString>> chosen = container.read(saveFileChooserProvider)(context, proposed, kind);
  const std::optional<QString> path = co_await chosen;
  if (!path) co_return;
  QSaveFile file(*path);
  if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size() || !file.commit())
    throw std::runtime_error(file.errorString().toStdString());
}

Future<void> downloadTable(QWidget* context, ProviderContainer& container, const ReportTable& table,
                           QString fileName, DownloadKind kind, std::function<Future<QByteArray>()> pdf) {
  QByteArray bytes;
  switch (kind) {
    case DownloadKind::xlsx:
      bytes = table.toXlsx();
      break;
    case DownloadKind::csv:
      bytes = table.toCsv();
      break;
    case DownloadKind::pdf: {
      if (!pdf) throw std::logic_error("downloadTable: a PDF download needs its builder");
      Future<QByteArray> built = pdf();
      bytes = co_await built;
      break;
    }
  }
  Future<void> saved = downloadFile(context, container, std::move(bytes), kind, std::move(fileName));
  co_await saved;
}

}  // namespace vt
