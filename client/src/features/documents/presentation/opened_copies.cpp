#include "features/documents/presentation/opened_copies.h"

#include <QDir>
#include <QStandardPaths>
#include <QTemporaryFile>
#include <stdexcept>

namespace vt {

QUrl OpenedCopies::write(const QByteArray& bytes, const QString& extension) {
  if (!folder_) {
    folder_.emplace(
        QDir(QStandardPaths::writableLocation(QStandardPaths::TempLocation)).filePath(QStringLiteral("vantorel-XXXXXX")));
  }
  if (!folder_->isValid()) throw std::runtime_error(folder_->errorString().toStdString());
  QString suffix;
  for (const QChar c : extension)
    if (c.isLetterOrNumber() && c.unicode() < 128) suffix.append(c);
  QTemporaryFile file(folder_->filePath(QStringLiteral("vantorel-XXXXXX") +
                                        (suffix.isEmpty() ? QString() : QLatin1Char('.') + suffix)));
  // The folder removes it, once no program of the desktop needs it open.
  file.setAutoRemove(false);
  if (!file.open()) throw std::runtime_error(file.errorString().toStdString());
  file.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner);
  if (file.write(bytes) != bytes.size()) throw std::runtime_error(file.errorString().toStdString());
  file.close();
  return QUrl::fromLocalFile(file.fileName());
}

QString OpenedCopies::folder() const { return folder_ ? folder_->path() : QString(); }

const Provider<std::shared_ptr<OpenedCopies>> openedCopiesProvider(
    [](Ref&) { return std::make_shared<OpenedCopies>(); }, {.name = "openedCopiesProvider", .keepAlive = true});

}  // namespace vt
