#include "ui/pdf_share.h"

#include <QDir>
#include <QFileDialog>
#include <QSaveFile>

namespace vt {

void sharePdf(QWidget* parent, const QByteArray& pdf, const QString& fileName) {
  const QString path = QFileDialog::getSaveFileName(parent, QString(), QDir::home().filePath(fileName),
                                                    QStringLiteral("PDF (*.pdf)"));
  if (path.isEmpty()) return;
  QSaveFile file(path);
  if (!file.open(QIODevice::WriteOnly) || file.write(pdf) != pdf.size() || !file.commit())
    throw std::runtime_error(file.errorString().toStdString());
}

}  // namespace vt
