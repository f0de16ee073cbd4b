#pragma once

#include <QList>
#include <QString>
#include <QStringList>
#include <QWidget>

#include "features/tools/domain/photo_workbook.h"
#include "platform/state/watcher.h"

class QLabel;
class QPushButton;
class QVBoxLayout;

namespace vt {

class PageHeader;

// Invoice photos and PDFs read for the selected company and listed, their
// lines downloaded as one workbook; nothing is written to the books. A file
// over the reading limit is not sent and is named with the limit.
class PhotoToExcelScreen : public QWidget {
  Q_OBJECT

 public:
  explicit PhotoToExcelScreen(ProviderContainer& container, QWidget* parent = nullptr);

 private:
  void refresh();
  void pick();
  void download();

  Watcher watcher_;
  QList<ReadInvoiceFile> files_;
  QStringList failures_;
  bool busy_ = false;
  QString progress_;
  PageHeader* header_ = nullptr;
  QPushButton* downloadButton_ = nullptr;
  QPushButton* addButton_ = nullptr;
  QLabel* hint_ = nullptr;
  QLabel* failuresLabel_ = nullptr;
  QVBoxLayout* body_ = nullptr;
};

}  // namespace vt
